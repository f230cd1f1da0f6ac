/*
 * Builds a shell phase on the base enemy's hit counting. A hit that leaves one hit starts a timed
 * sequence that stuns the snail and later refills its hits; a lethal hit ends in Dead(), which
 * cancels that sequence.
 */
#include "game/enemies/MonsterSnail.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/FieldTraits.h"
#include "game/core/SoundManager.h"
#include "game/enemies/MonsterSimpleAI.h"
#include "game/player/Controller2D.h"

namespace game {

void MonsterSnail::Start() {
    EnemyAI::Start();
    // Overrides the value from content, because the shell logic reads currentHitLeft.
    healthType = HealthType::HitToKill;
}

void MonsterSnail::HitEvent() {
    EnemyAI::HitEvent();
    if (currentHitLeft == 1) {
        // Into the shell. A lethal block hit lands here too: the push-back then ends in Dead().
        if (anim) anim->SetBool("hit", true);
        isPlaying = false;
        SoundManager::PlaySfx(hurtSound, hurtSoundVolume);
        StartSequence(BackToAliveCo(timeBackToAlive));
    } else if (isDead) {
        Dead();
    }
}

Sequence MonsterSnail::BackToAliveCo(float time) {
    isSocking = true;
    // With the default of 3 seconds this waits 2, sets "shake", then waits 1 more.
    co_await Wait(time - 1);
    if (anim) anim->SetTrigger("shake");
    co_await Wait(1);
    if (anim) anim->SetBool("hit", false);
    isSocking = false;
    currentHitLeft = maxHitToKill;
}

void MonsterSnail::Dead() {
    // A shell sequence left running would refill the hits of a dead snail.
    StopAllSequences();
    EnemyAI::Dead();
    velocity = Vector3(0, MonsterSimpleAI::deathLeapSpeed, 0);
    if (controller) controller->HandlePhysic = false;
}

void MonsterSnail::OnRespawn() {
    // Dead() may have cut the shell sequence off before it cleared "hit", so it is cleared here.
    if (anim) anim->SetBool("hit", false);
    if (controller) controller->HandlePhysic = true;
}

void MonsterSnail::Describe(Describer& d) {
    EnemyAI::Describe(d);
    d.Field("anim", anim).Field("timeBackToAlive", timeBackToAlive);
}

}  // namespace game
