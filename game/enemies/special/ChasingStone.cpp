/*
 * Fixes a course and a speed once in Start(), then Update() moves the stone by speed times the
 * frame time.
 */
#include "game/enemies/special/ChasingStone.h"

#include "engine/reflect/FieldTraits.h"
#include "game/player/Player.h"

namespace game {

void ChasingStone::Start() {
    player = FindObjectOfType<game::Player>();
    if (player) {
        Vector3 d = player->GetTransform().Position() - GetTransform().Position();
        float length = d.Length();
        // An offset of (3, 4, 0) has length 5 and gives (0.6, 0.8). A stone right on the player
        // gets (0, 0), which avoids a division by zero and leaves it still.
        direction = length > 1e-5f ? Vector2(d.x / length, d.y / length) : Vector2(0, 0);
    }
    speed = GetRuntime().random.Range(speedMin, speedMax);
}

void ChasingStone::Update() {
    float step = speed * Time().deltaTime;
    GetTransform().Translate(GetTransform().TransformDirection(Vector2(direction.x * step, direction.y * step)));
}

void ChasingStone::Describe(Describer& d) {
    d.Field("speedMin", speedMin).Field("speedMax", speedMax).Field("direction", direction).Field("ExplosionFx", ExplosionFx);
}

}  // namespace game
