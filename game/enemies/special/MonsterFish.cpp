/*
 * Carries a fish through waiting, leaping, dying and being reset. Start() works out the turn,
 * Attack() applies it and starts the delayed leap, and a respawn puts the fish back to waiting.
 * The body's kinematic flag holds it in place until the leap.
 */
#include "game/enemies/special/MonsterFish.h"
#include "engine/core/DetMath.h"

#include "engine/audio/AudioClipField.h"
#include "engine/physics/Body.h"
#include "engine/reflect/FieldTraits.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/enemies/EnemyAI.h"

#include <cmath>

namespace game {

float MonsterFish::UnsignedAngle(Vector2 from, Vector2 to) {
    // The product is formed in double, since two squared lengths of 1e30 each would overflow a
    // float.
    double denominator = std::sqrt(double(from.SqrLength()) * double(to.SqrLength()));
    if (denominator < 1e-15) return 0;
    // Rounding can push the ratio just past 1 or -1, where the arc cosine is undefined.
    float cosine = math::Clamp(float(Vector2::Dot(from, to) / denominator), -1, 1);
    return engine::det::Acos(cosine) * math::Rad2Deg;
}

void MonsterFish::Start() {
    rig = GetComponent<engine::Body>();
    oldPosition = GetTransform().Position();
    // For Attackdirection (0, 1) the angle to the left is 90, so the fish turns by -90 and its own
    // left side points up.
    rotation = -UnsignedAngle(Attackdirection, Vector2(-1, 0));
}

void MonsterFish::Attack() {
    GetTransform().SetRotation(GetTransform().Rotation() + rotation);
    StartSequence(WaitAndAttack(delayAttack));
}

Sequence MonsterFish::WaitAndAttack(float time) {
    co_await Wait(time);
    SoundManager::PlaySfx(soundAttack);
    if (!rig) co_return;
    // A kinematic body ignores forces, so it turns dynamic before the push. The push goes to the
    // fish's own left, which the turn in Attack() has aimed.
    rig->SetKinematic(false);
    rig->AddForce(GetTransform().TransformDirection(Vector2(-AttackForce, 0)), engine::ForceMode::Force);
}

void MonsterFish::TakeDamage(float, Vector2, SceneObject*, Vector2) { Dead(); }

void MonsterFish::Dead() {
    SoundManager::PlaySfx(soundDead);
    if (GameManager::Instance) GameManager::Instance->AddPoint(scoreRewarded);
    GetScene().Spawn(deadFx, GetTransform().Position(), 0);
    if (rig) rig->SetVelocity(Vector2(0, 0));
    SetBoxAndCircleCollidersEnabled(GameObject(), false);
}

void MonsterFish::OnPlayerRespawnInThisCheckPoint(CheckPoint*, Player*) {
    // A leap still waiting out its delay would otherwise set off after the fish had been put back.
    StopAllSequences();
    GetTransform().SetPosition(oldPosition);
    GetTransform().SetRotation(0);
    GameObject().SetActive(true);
    SetBoxAndCircleCollidersEnabled(GameObject(), true);
    // Left dynamic, a fish that had leapt would fall out of the level again at once.
    if (rig) {
        rig->SetKinematic(true);
        rig->SetVelocity(Vector2(0, 0));
    }
}

void MonsterFish::Describe(Describer& d) {
    d.Field("Attackdirection", Attackdirection)
        .Field("AttackForce", AttackForce)
        .Field("delayAttack", delayAttack)
        .Field("soundAttack", soundAttack)
        .Field("soundDead", soundDead)
        .Field("deadFx", deadFx)
        .Field("scoreRewarded", scoreRewarded)
        .Method("Attack", &MonsterFish::Attack)
        .Method("Dead", &MonsterFish::Dead);
}

}  // namespace game
