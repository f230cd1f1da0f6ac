#include "game/player/Player.h"

#include "engine/reflect/FieldTraits.h"

namespace game {

void Player::Describe(Describer& d) { d.Method("GameFinish", &Player::GameFinish); }

void Player::TakeDamage(float, Vector2, SceneObject*, Vector2) {}

void Player::GameFinish() { isFinish = true; }

void Player::RespawnAt(Vector2 position) {
    isFinish = false;
    isPlaying = true;
    GetTransform().SetPosition(Vector3(position.x, position.y, GetTransform().Position().z));
}

void Player::Kill() { isPlaying = false; }

}  // namespace game
