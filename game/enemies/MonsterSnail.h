#pragma once
// A walker that hides in its shell when a hit leaves it exactly one hit: stunned for timeBackToAlive seconds
// (the trigger "shake" one second before the end), then out again with full hits. A hit in the shell kills
// it. It always counts hits, whatever healthType says. Animator parameters: bool "hit", trigger "shake".
#include "game/enemies/EnemyAI.h"

namespace engine {
class Animator;
}

namespace game {

class MonsterSnail : public EnemyAI {
public:
    void Start() override;
    void Describe(Describer& d) override;

    /// The shell: stunned for `time` seconds, with "shake" one second before the end; then full hits.
    Sequence BackToAliveCo(float time);

    engine::Animator* anim = nullptr;  ///< required
    float timeBackToAlive = 3;

protected:
    void HitEvent() override;
    void Dead() override;
    void OnRespawn() override;
};

}  // namespace game
