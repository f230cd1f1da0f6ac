#pragma once
// Launches a player who lands on it from above: the vertical speed becomes pushUp, the horizontal one is
// kept; fires the "push" trigger and plays the spring sound. Expected: a trigger collider reaching above
// the spring's position by more than centerOffset, on a layer the player's rays do not see.
#include "game/common/EngineTypes.h"

namespace engine {
class Animator;
class AudioClip;
class Collider;
}  // namespace engine

namespace game {

class Spring : public Component {
public:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Describe(Describer& d) override;

    float pushUp = 0;
    const engine::AudioClip* soundEffect = nullptr;
    float centerOffset = 0.2f;  ///< the player must stand higher than the spring's position plus this
    float soundEffectVolume = 0.5f;
    engine::Animator* anim = nullptr;
};

}  // namespace game
