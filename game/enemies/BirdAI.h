#pragma once
// A flier (authored with gravity 0) that patrols like every enemy until the player enters its detection
// area (BirdDetectPlayerHelper); from then on it homes in on a point offsetPlayerY above the player, through
// walls, always facing the player, and hovers once within finishDistance. Killed, it bounces up and drops
// out of the level.
#include "game/enemies/EnemyAI.h"

#include <string>

namespace engine {
class Animator;
}

namespace game {

class BirdAI : public EnemyAI {
public:
    void LateUpdate() override;
    void Describe(Describer& d) override;

    bool chasePlayer = true;
    float chaseSpeed = 3;
    float offsetPlayerY = 0.5f;
    float finishDistance = 0.5f;
    engine::Animator* animator = nullptr;  ///< optional
    std::string hitEventName = "n/a";
    std::string deadEventName = "n/a";
    bool isChasing = false;

    /// +1 when the bird is right of the player, -1 otherwise.
    float DirectionFace() const { return _directionFace; }

    static constexpr float deathGravity = 35;
    static constexpr float deathBounceSpeed = 7;

protected:
    void HitEvent() override;
    void Dead() override;
    void OnRespawn() override;

private:
    float _directionFace = 0;
};

}  // namespace game
