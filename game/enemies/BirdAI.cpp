/*
 * Adds a chase and a falling death to the common enemy. While chasing, LateUpdate sets the
 * position directly and skips the base movement with its collisions; otherwise the base class
 * moves the bird. A knock-back clears isPlaying, which hands movement to the base until the bird
 * recovers and goes on chasing.
 */
#include "game/enemies/BirdAI.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/FieldTraits.h"
#include "game/core/GameManager.h"
#include "game/player/Controller2D.h"
#include "game/player/Player.h"
#include "game/enemies/EnemyAI.h"

#include <cmath>

namespace game {
namespace {

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float length = d.Length();
    // With 2 units to go and maxDelta 0.5 the step is a quarter of the way. This test prevents
    // overshooting and a division by a length near zero.
    if (length <= maxDelta || length < 1e-9f) return target;
    return current + d * (maxDelta / length);
}

}  // namespace

void BirdAI::LateUpdate() {
    GameManager* gm = GameManager::Instance;
    game::Player* player = gm ? gm->Player : nullptr;
    if (!(isChasing && isPlaying && player)) {
        EnemyAI::LateUpdate();
        return;
    }
    Transform& t = GetTransform();
    Vector3 here = t.Position();
    Vector3 target = player->GetTransform().Position();
    // Measured to the player's own position, not to the raised point the bird flies towards.
    if ((target - here).Length() <= finishDistance) return;

    Vector3 next = MoveTowards(here, Vector3(target.x, target.y + offsetPlayerY, target.z), chaseSpeed * Time().deltaTime);
    t.SetPosition(next);
    // A positive scale is the left-facing start orientation: right of the player, the bird looks left.
    _directionFace = next.x > target.x ? 1.0f : -1.0f;
    Vector3 s = t.LocalScale();
    t.SetLocalScale(Vector3(_directionFace * std::fabs(s.x), s.y, s.z));
}

void BirdAI::HitEvent() {
    EnemyAI::HitEvent();
    // The bird dies at once instead of after the knock-back delay.
    if (isDead) Dead();
    SetNamedTrigger(animator, hitEventName);
}

void BirdAI::Dead() {
    SetNamedTrigger(animator, deadEventName);
    // The base call stops the PushBack sequence, which would otherwise zero the bounce velocity
    // set below when its delay ended.
    EnemyAI::Dead();
    isChasing = false;
    gravity = deathGravity;
    velocity = Vector3(0, deathBounceSpeed, 0);
    if (controller) controller->HandlePhysic = false;
}

void BirdAI::OnRespawn() {
    // Death raised gravity to deathGravity; the bird needs 0 again to hold its height on patrol.
    gravity = 0;
    isChasing = false;
    if (controller) controller->HandlePhysic = true;
}

void BirdAI::Describe(Describer& d) {
    EnemyAI::Describe(d);
    d.Field("chasePlayer", chasePlayer)
        .Field("chaseSpeed", chaseSpeed)
        .Field("offsetPlayerY", offsetPlayerY)
        .Field("finishDistance", finishDistance)
        .Field("animator", animator)
        .Field("hitEventName", hitEventName)
        .Field("deadEventName", deadEventName);
}

}  // namespace game
