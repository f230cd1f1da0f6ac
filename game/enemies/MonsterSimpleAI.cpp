/*
 * Adds animation triggers to the base enemy's hit and death steps, and swaps the delayed death for
 * an immediate leap with the controller's physics handling off.
 */
#include "game/enemies/MonsterSimpleAI.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/FieldTraits.h"
#include "game/player/Controller2D.h"
#include "game/enemies/EnemyAI.h"

namespace game {

void MonsterSimpleAI::HitEvent() {
    EnemyAI::HitEvent();
    // Dead() stops the push-back just started, so the death is immediate.
    if (isDead) Dead();
    // On a lethal hit this trigger follows the death trigger, which Dead() has already set.
    SetNamedTrigger(animator, hitEventName);
}

void MonsterSimpleAI::Dead() {
    EnemyAI::Dead();
    SetNamedTrigger(animator, deadEventName);
    // Set after the base call, so the leap is the velocity that remains.
    velocity = Vector3(0, deathLeapSpeed, 0);
    if (controller) controller->HandlePhysic = false;
}

void MonsterSimpleAI::OnRespawn() {
    // Undoes the switch made in Dead().
    if (controller) controller->HandlePhysic = true;
}

void MonsterSimpleAI::Describe(Describer& d) {
    EnemyAI::Describe(d);
    d.Field("animator", animator).Field("hitEventName", hitEventName).Field("deadEventName", deadEventName);
}

}  // namespace game
