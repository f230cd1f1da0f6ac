#pragma once
// Switches the in-level screens (start screen, HUD, pause, game over, level complete, the loading overlay
// and the quit and rate popups), runs the timed hand-overs at level start, game over and level finish, and
// carries the handlers of the in-level buttons. Pause works through the global time scale; on a desktop
// Escape and P toggle it, on Android the back key asks whether to quit.
#include "game/common/EngineTypes.h"

#include <memory>
#include <string>

namespace engine { struct SceneLoad; }

namespace game {

class MenuManager : public Component {
public:
    static inline MenuManager* Instance = nullptr;
    /// Stored by the rate popup once it has been shown; the popup is offered only while it is 0.
    static constexpr const char* FirstShowKey = "FirstShow";

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Describe(Describer& d) override;

    /// Level start: after `time` − 0.5 s the start screen plays out; 0.5 s later the HUD shows and play begins.
    Sequence StartGame(float time);
    /// Hides the HUD; after `time` seconds the level-complete screen. On even levels the rate popup follows
    /// the tally with the screen to itself; the level-complete screen comes back when it closes.
    Sequence GamefinishCo(float time);
    /// Hides the HUD; after `time` seconds the game-over screen; after `time` more the game freezes.
    Sequence GameOverCo(float time);

    // Button handlers.
    void Gamefinish();
    void GameOver();
    void Pause();
    void NextLevel();
    void RestartGame();
    void HomeScene();
    void GotoCheckPoint();
    void SkipLevel();
    void ShowGameExitPanel();
    void OnClickYes();
    void OnClickNo();

    /// The level number after the last "-" of a scene name ("World 1-4" → 4); 0 when there is none.
    static int LevelNumberOf(const std::string& sceneName);

    SceneObject* Startmenu = nullptr;
    SceneObject* GUI = nullptr;
    SceneObject* Gameover = nullptr;
    SceneObject* GameFinish = nullptr;
    SceneObject* GamePause = nullptr;
    SceneObject* LoadingScreen = nullptr;
    SceneObject* gameQuitPopup = nullptr;
    SceneObject* rateUsPopup = nullptr;
    /// Where floating texts are placed: a layer under every screen, so that the HUD and the loading card stay
    /// on top of them (this object when unset).
    SceneObject* interfaceRoot = nullptr;

private:
    /// What a scene change started from here altered, put back if the load fails on the way.
    struct SceneChange {
        std::shared_ptr<const engine::SceneLoad> load;
        float timeScale = 1;
        int levelPlaying = 0;
        bool overlay = false;
    };
    /// Begins a change to `load` at normal speed (behind the loading overlay when asked). A load that could
    /// not start changes nothing: the screen stays as it was, paused when it was.
    bool BeginSceneChange(std::shared_ptr<const engine::SceneLoad> load, bool overlay, int levelPlayingBefore);
    void UndoFailedSceneChange();
    bool RestartLevel();
    bool TallyDone() const;
    static void Show(SceneObject* screen, bool visible) {
        if (screen) screen->SetActive(visible);
    }
    static bool Visible(const SceneObject* screen) { return screen && screen->ActiveInHierarchy(); }
    static void PlayClick();
    bool IsAndroid() const;
    void SetTimeScale(float scale);
    void PauseKeys();
    void PauseOnFocusLoss();

    SceneChange sceneChange;
};

}  // namespace game
