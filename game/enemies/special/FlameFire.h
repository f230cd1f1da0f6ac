#pragma once
// A flame jet: every fireRate seconds it fires (the animation's "fire" trigger) and burns a player standing
// in its area once, until the player is hit or the animation calls Stopped().
#include "game/common/EngineTypes.h"

namespace engine {
class Animator;
}

namespace game {

class FlameFire : public Component {
public:
    void Start() override;
    void OnTriggerStay(engine::Collider& other) override;
    void Describe(Describer& d) override;

    /// Starts a burning window.
    void Fire();
    /// Ends the burning window (an animation event).
    void Stopped();

    bool IsFiring() const { return isFiring; }

    float fireRate = 3;  ///< seconds between firings; a change applies from the next firing on
    float damageToPlayer = 50;

    /// The push a burned player gets.
    static constexpr Vector2 kBurnForce{5, 5};

private:
    Sequence FireRateCo(float time);

    engine::Animator* anim = nullptr;  ///< required, on the same object
    bool isFiring = false;
};

}  // namespace game
