/*
 * Compares the height with that of the previous frame to choose which way up the sprite is, and
 * lets a projectile's hit switch the object off until a respawn.
 */
#include "game/enemies/special/FireBallAI.h"

#include "engine/reflect/FieldTraits.h"
#include "game/enemies/Projectile.h"

namespace game {

void FireBallAI::Start() { oldY = GetTransform().Position().y; }

void FireBallAI::Update() {
    float y = GetTransform().Position().y;
    GetTransform().SetLocalScale(y > oldY ? Vector3(1, 1, 1) : Vector3(1, -1, 1));
    oldY = y;
}

void FireBallAI::TakeDamage(float, Vector2, SceneObject* instigator, Vector2) {
    if (isKillByProjectile && instigator && instigator->GetComponent<Projectile>()) GameObject().SetActive(false);
}

void FireBallAI::OnPlayerRespawnInThisCheckPoint(CheckPoint*, Player*) {
    // Taken afresh, so that the next Update() does not compare with a height from before the
    // respawn.
    oldY = GetTransform().Position().y;
    GameObject().SetActive(true);
}

void FireBallAI::Describe(Describer& d) { d.Field("isKillByProjectile", isKillByProjectile); }

}  // namespace game
