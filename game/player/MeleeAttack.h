#pragma once
// The character's close-range strike: a short moment after the press, whatever damageable lies in a
// circle around MeleePoint is hurt through ICanTakeDamage. The strike limits its own rate.
#include "game/common/EngineTypes.h"

#include <cstdint>

namespace game {

class MeleeAttack : public Component {
public:
    void Describe(Describer& d) override;

    /// Starts a strike unless one started less than attackRate seconds ago; true when it did. The hit test
    /// runs attackAfterTime seconds later and is not cancelled by the character's death.
    virtual bool Attack();

    uint32_t CollisionMask = 0;   ///< layers searched for targets
    bool multiDamage = false;     ///< false: only the first damageable target found is hit
    float damageToGive = 0;
    Vector2 pushObject;           ///< passed to TakeDamage as is, not turned with the facing
    SceneObject* MeleePoint = nullptr;  ///< centre of the strike circle; the character itself when unset
    float areaSize = 0;           ///< radius of the strike circle, units
    float attackRate = 0.2f;      ///< minimum seconds between two strikes
    float attackAfterTime = 0.15f;  ///< seconds from the press to the hit test

private:
    Sequence CheckTargetCo(float delay);
    /// The hit test itself: nearest target first.
    void CheckTarget();

    float nextAttack = 0;  ///< game time before which no new strike starts
};

}  // namespace game
