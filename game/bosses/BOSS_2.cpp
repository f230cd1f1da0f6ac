/*
 * Runs a boss that throws at random intervals. Play() starts an endless sequence that only
 * triggers the animation; the stone itself appears when ThrowStone() is called. The lethal hit
 * stops the sequence and finishes the level.
 */
#include "game/bosses/BOSS_2.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClipField.h"
#include "engine/physics/Body.h"
#include "engine/reflect/FieldTraits.h"
#include "game/bosses/BossHealth.h"
#include "game/core/GameManager.h"
#include "game/enemies/HealthBarEnemy.h"

namespace game {

void BOSS_2::Start() {
    rig = GetComponent<engine::Body>();
    anim = GetComponent<engine::Animator>();
    ShowFullHealth(HealthBar, health);
}

float BOSS_2::NextDelay() { return GetRuntime().random.Range(MinAttackTime, MaxAttackTime); }

void BOSS_2::Play() { StartSequence(Attack(NextDelay())); }

// The state is checked only after each wait, so the first "Attack" comes without a check. With
// waits of 2 s and 3 s, triggers fall at 0, 2 and 5 s.
Sequence BOSS_2::Attack(float delay) {
    for (;;) {
        if (anim) anim->SetTrigger("Attack");
        co_await Wait(delay);
        GameManager* gm = GameManager::Instance;
        if (!gm || gm->State() != GameState::Playing) co_return;
        delay = NextDelay();
    }
}

void BOSS_2::ThrowStone() {
    // Needed besides stopping the sequence, because the call comes from outside it and can still
    // arrive after death.
    if (isDead) return;
    // Without an attackPoint the stone appears at the boss's own position.
    Vector3 at = attackPoint ? attackPoint->GetTransform().Position() : GetTransform().Position();
    GetScene().Spawn(Stone, at, 0);
}

void BOSS_2::TakeDamage(float, Vector2, SceneObject*, Vector2) {
    // Hits that are not lethal end here; the rest is the death.
    if (!LoseOneHit(health, damagePerHit, isDead, HealthBar)) return;
    if (anim) anim->SetTrigger("Dead");
    SilenceDeadBoss(GameObject(), HealthBar, deadSound, deadSoundVolume);
    // Ends the rhythm in the middle of its wait, so no further "Attack" follows "Dead".
    StopAllSequences();
    if (rig) rig->SetKinematic(true);
    FinishLevelByBoss();
}

void BOSS_2::Describe(Describer& d) {
    d.Field("health", health)
        .Field("damagePerHit", damagePerHit)
        .Field("deadSound", deadSound)
        .Field("deadSoundVolume", deadSoundVolume)
        .Field("HealthBar", HealthBar)
        .Field("Stone", Stone)
        .Field("attackPoint", attackPoint)
        .Field("MinAttackTime", MinAttackTime)
        .Field("MaxAttackTime", MaxAttackTime)
        .Method("Play", &BOSS_2::Play)
        .Method("ThrowStone", &BOSS_2::ThrowStone);
}

}  // namespace game
