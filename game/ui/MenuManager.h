#pragma once
// Switches the in-level screens: start screen, HUD, pause, game over and level complete, and runs the
// timed hand-overs at level start, game over and level finish.
#include "game/common/EngineTypes.h"

namespace game {

class MenuManager : public Component {
public:
    static inline MenuManager* Instance = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Describe(Describer& d) override;

    /// Level start: after `time` seconds the start screen gives way to the HUD and play begins.
    Sequence StartGame(float time);
    /// After `time` seconds: the level-complete screen.
    Sequence GamefinishCo(float time);
    /// After `time` seconds: the game-over screen; after `time` more the game freezes.
    Sequence GameOverCo(float time);

    SceneObject* Startmenu = nullptr;
    SceneObject* GUI = nullptr;
    SceneObject* Gameover = nullptr;
    SceneObject* GameFinish = nullptr;
    SceneObject* GamePause = nullptr;
    SceneObject* LoadingScreen = nullptr;
    /// The interface root that floating texts are placed under (this object when unset).
    SceneObject* interfaceRoot = nullptr;

private:
    static void Show(SceneObject* screen, bool visible) {
        if (screen) screen->SetActive(visible);
    }
};

}  // namespace game
