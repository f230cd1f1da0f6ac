#pragma once
// Switches the in-level screens: start screen, HUD, pause, game over and level complete.
#include "game/common/EngineTypes.h"

namespace game {

class MenuManager : public Component {
public:
    static inline MenuManager* Instance = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Describe(Describer& d) override;

    /// After `time` seconds: the game-over screen.
    Sequence GameOverCo(float time);
    /// After `time` seconds: the level-complete screen.
    Sequence GamefinishCo(float time);

    /// The interface root that floating texts are placed under (may be null).
    SceneObject* interfaceRoot = nullptr;
};

}  // namespace game
