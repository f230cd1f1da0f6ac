/*
 * Runs a strike in two steps: Attack() accepts or refuses the press by game time, and a delayed
 * sequence then searches the circle and deals the damage. Targets are therefore chosen at the end
 * of the delay, not at the press.
 */
#include "game/player/MeleeAttack.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/FieldTraits.h"
#include "game/common/ICanTakeDamage.h"

#include <algorithm>
#include <vector>

namespace game {

bool MeleeAttack::Attack() {
    // With attackRate 0.2, a strike at 1.0 s blocks presses up to and including 1.2 s.
    if (Time().time <= nextAttack) return false;
    nextAttack = Time().time + attackRate;
    StartSequence(CheckTargetCo(attackAfterTime));
    return true;
}

Sequence MeleeAttack::CheckTargetCo(float delay) {
    co_await Wait(delay);
    CheckTarget();
}

void MeleeAttack::CheckTarget() {
    // Read after the delay, so the circle follows a character that moved meanwhile.
    Vector2 center = (MeleePoint ? MeleePoint->GetTransform() : GetTransform()).Position().XY();
    std::vector<engine::OverlapHit> hits;
    engine::PhysicsWorld::Of(GetScene()).OverlapCircleAll(center, areaSize, CollisionMask, hits);

    // The character never strikes itself, and a target with several colliders is struck once.
    std::vector<const SceneObject*> struck;
    const Transform& self = GetTransform();
    for (const auto& hit : hits) {
        SceneObject& target = hit.collider->GameObject();
        if (target.GetTransform().IsChildOf(self)) continue;  // itself or a part of it
        if (std::find(struck.begin(), struck.end(), &target) != struck.end()) continue;
        auto* damageable = target.GetComponent<ICanTakeDamage>();
        // Skipped before it counts as struck, so scenery on the mask does not use up the single
        // hit when multiDamage is off.
        if (!damageable) continue;
        struck.push_back(&target);
        damageable->TakeDamage(damageToGive, pushObject, &GameObject(), hit.point);
        if (!multiDamage) break;
    }
}

void MeleeAttack::Describe(Describer& d) {
    d.Field("CollisionMask", CollisionMask)
        .Field("multiDamage", multiDamage)
        .Field("damageToGive", damageToGive)
        .Field("pushObject", pushObject)
        .Field("MeleePoint", MeleePoint)
        .Field("areaSize", areaSize)
        .Field("attackRate", attackRate)
        .Field("attackAfterTime", attackAfterTime);
}

}  // namespace game
