#pragma once
// The per-level manager: checkpoints, the countdown and the kill path of the player.
#include "game/common/EngineTypes.h"

#include <string>

namespace game {

class LevelManager : public Component {
public:
    static inline LevelManager* Instance = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Describe(Describer& d) override;

    /// One one-second tick of the countdown; the caller starts it on this component.
    Sequence CountDownTimer();
    /// Places the player at the current checkpoint.
    void GotoCheckPoint();
    /// Every kill path ends here.
    void KillPlayer();

    std::string LevelName = "World 1-1";
    std::string nextLevelName;
    bool isLastLevelOfWorld = false;
    int timer = 200;
    int currentTimer = 0;
};

}  // namespace game
