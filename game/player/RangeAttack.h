#pragma once
// The character's shot: spends one bullet of the run's stock at the press and, fireDelay seconds later,
// launches a copy of the Projectile template from FirePoint the way the character faces then.
#include "game/common/EngineTypes.h"

namespace game {

class RangeAttack : public Component {
public:
    void Describe(Describer& d) override;

    /// Starts a shot if a bullet is left and none started less than fireRate seconds ago; true when it did.
    /// The launch is not cancelled by the character's death.
    virtual bool Fire();

    SceneObject* FirePoint = nullptr;      ///< where the shot is created; the character itself when unset
    const Template* Projectile = nullptr;  ///< a template carrying a Projectile component
    float fireDelay = 0;                   ///< seconds from the press to the launch
    float fireRate = 0;                    ///< minimum seconds between two shots
    bool inverseDirection = false;         ///< launch against the facing direction

private:
    Sequence DelayAttack(float time);
    void Launch();

    float nextFire = 0;  ///< game time before which no new shot starts
};

}  // namespace game
