#pragma once
// A walking enemy with animation cues: a trigger on every hit and one on death. Killed, it dies at once (no
// push-back), leaps up and falls through the floor out of the level until a respawn.
#include "game/enemies/EnemyAI.h"

#include <string>

namespace engine {
class Animator;
}

namespace game {

class MonsterSimpleAI : public EnemyAI {
public:
    void Describe(Describer& d) override;

    engine::Animator* animator = nullptr;  ///< optional
    std::string hitEventName = "n/a";      ///< trigger on every hit; "n/a" for none
    std::string deadEventName = "n/a";     ///< trigger on death; "n/a" for none

    /// Upward speed of the death leap, units per second.
    static constexpr float deathLeapSpeed = 5;

protected:
    void HitEvent() override;
    void Dead() override;
    void OnRespawn() override;
};

}  // namespace game
