#include "game/ui/MenuManager.h"

#include "engine/anim/Animator.h"
#include "engine/input/InputState.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/scene/Runtime.h"
#include "engine/services/Device.h"
#include "game/ads/AdController.h"
#include "game/common/InputActions.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/LevelManager.h"
#include "game/core/Prefs.h"
#include "game/core/SoundManager.h"
#include "game/menu/LoadingSreen.h"
#include "game/ui/Menu_Gamefinish.h"

#include <cerrno>
#include <cstdlib>

namespace game {

void MenuManager::Awake() {
    Instance = this;
    if (!interfaceRoot) interfaceRoot = &GameObject();
    Show(Startmenu, true);
    Show(GUI, false);
    Show(Gameover, false);
    Show(GameFinish, false);
    Show(GamePause, false);
    // The overlay registers itself and hides its own object at once, ready for LoadingSreen::Show().
    Show(LoadingScreen, true);
}

void MenuManager::Start() { StartSequence(StartGame(2)); }

void MenuManager::Update() {
    UndoFailedSceneChange();
    ShowGameExitPanel();
    PauseKeys();
    PauseOnFocusLoss();
}

void MenuManager::PauseOnFocusLoss() {
    if (!GetRuntime().focusLost) return;
    bool playing = GameManager::Instance && GameManager::Instance->State() == GameState::Playing;
    // Only a level being played pauses; it stays paused until the player resumes it.
    if (playing && Visible(GUI) && !Visible(GamePause)) Pause();
}

void MenuManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MenuManager::Describe(Describer& d) {
    d.Field("Startmenu", Startmenu)
        .Field("GUI", GUI)
        .Field("Gameover", Gameover)
        .Field("GameFinish", GameFinish)
        .Field("GamePause", GamePause)
        .Field("LoadingScreen", LoadingScreen)
        .Field("gameQuitPopup", gameQuitPopup)
        .Field("rateUsPopup", rateUsPopup)
        .Field("interfaceRoot", interfaceRoot)
        .Method("Gamefinish", &MenuManager::Gamefinish)
        .Method("GameOver", &MenuManager::GameOver)
        .Method("Pause", &MenuManager::Pause)
        .Method("NextLevel", &MenuManager::NextLevel)
        .Method("RestartGame", &MenuManager::RestartGame)
        .Method("HomeScene", &MenuManager::HomeScene)
        .Method("GotoCheckPoint", &MenuManager::GotoCheckPoint)
        .Method("SkipLevel", &MenuManager::SkipLevel)
        .Method("ShowGameExitPanel", &MenuManager::ShowGameExitPanel)
        .Method("OnClickYes", &MenuManager::OnClickYes)
        .Method("OnClickNo", &MenuManager::OnClickNo);
}

Sequence MenuManager::StartGame(float time) {
    co_await Wait(time - 0.5f);
    if (Startmenu)
        if (auto* animator = Startmenu->GetComponent<engine::Animator>()) animator->SetTrigger("play");
    co_await Wait(0.5f);
    Show(Startmenu, false);
    Show(GUI, true);
    if (GameManager::Instance) GameManager::Instance->StartGame();
}

Sequence MenuManager::GamefinishCo(float time) {
    Show(GUI, false);
    co_await Wait(time);
    Show(GameFinish, true);
    Show(rateUsPopup, false);
    int level = LevelNumberOf(GetScene().Name());
    if (!rateUsPopup || level <= 0 || level % 2 != 0 || Prefs(GetRuntime()).GetInt(FirstShowKey, 0) != 0) co_return;
    // Never over another screen: the tally runs to its end, then the popup is all there is.
    while (!TallyDone() || Visible(gameQuitPopup)) co_await Wait(0);
    Show(GameFinish, false);
    Show(rateUsPopup, true);
    while (Visible(rateUsPopup)) co_await Wait(0);
    Show(GameFinish, true);
}

bool MenuManager::TallyDone() const {
    auto* finish = GameFinish ? GameFinish->GetComponent<Menu_Gamefinish>() : nullptr;
    return !finish || Visible(finish->Buttons);
}

Sequence MenuManager::GameOverCo(float time) {
    Show(GUI, false);
    co_await Wait(time);
    Show(Gameover, true);
    co_await Wait(time);
    SetTimeScale(0);
}

void MenuManager::Gamefinish() { StartSequence(GamefinishCo(2)); }

void MenuManager::GameOver() { StartSequence(GameOverCo(1)); }

void MenuManager::Pause() {
    PlayClick();
    if (GetRuntime().clock.timeScale != 0) {
        Show(GamePause, true);
        Show(GUI, false);
        SetTimeScale(0);
    } else {
        Show(GamePause, false);
        Show(GUI, true);
        SetTimeScale(1);
    }
}

void MenuManager::NextLevel() {
    PlayClick();
    if (!LevelManager::Instance) return;
    int before = GlobalValue::levelPlaying;
    if (!BeginSceneChange(GetRuntime().LoadSceneAsync(LevelManager::Instance->nextLevelName), false, before)) return;
    // The level that comes next is the one being played now plus one (not the number of open levels,
    // which is wrong whenever an earlier level is replayed).
    GlobalValue::levelPlaying = before + 1;
}

void MenuManager::RestartGame() {
    PlayClick();
    RestartLevel();
}

bool MenuManager::RestartLevel() {
    return BeginSceneChange(GetRuntime().LoadSceneAsync(GetScene().BuildIndex()), true, GlobalValue::levelPlaying);
}

void MenuManager::HomeScene() {
    PlayClick();
    BeginSceneChange(GetRuntime().LoadSceneAsync("MainMenu"), true, GlobalValue::levelPlaying);
}

void MenuManager::GotoCheckPoint() {
    PlayClick();
    if (LevelManager::Instance && LevelManager::Instance->isLastLevelOfWorld) {
        // The last level of a world starts again from its beginning; if it cannot, the screen stays.
        if (RestartLevel()) {
            Show(Gameover, false);
            Show(GUI, true);
        }
        return;
    }
    SetTimeScale(1);
    Show(GUI, true);
    Show(Gameover, false);
    if (GameManager::Instance) GameManager::Instance->GotoCheckPoint();
}

bool MenuManager::BeginSceneChange(std::shared_ptr<const engine::SceneLoad> load, bool overlay,
                                   int levelPlayingBefore) {
    if (!load) return false;
    sceneChange = {load, GetRuntime().clock.timeScale, levelPlayingBefore, overlay};
    SetTimeScale(1);
    if (overlay) {
        LoadingSreen::Show();
        LoadingSreen::Follow(load);
    }
    return true;
}

void MenuManager::UndoFailedSceneChange() {
    if (!sceneChange.load || !sceneChange.load->failed) return;
    // The load failed while reading or building the scene (its error is logged): everything it changed
    // goes back, so a paused game is still paused behind its panel.
    SetTimeScale(sceneChange.timeScale);
    GlobalValue::levelPlaying = sceneChange.levelPlaying;
    if (sceneChange.overlay) Show(LoadingScreen, false);
    sceneChange = {};
}

void MenuManager::SkipLevel() {
    if (!AdController::instance) return;
    AdController::instance->RequestAndLoadRewardedAd();
    AdController::instance->ShowRewardedAd(2);
}

void MenuManager::ShowGameExitPanel() {
    const engine::InputState* input = GetRuntime().input;
    if (!IsAndroid() || !input || Visible(Gameover)) return;
    if (input->GetKeyDown(engine::Key::Escape)) Show(gameQuitPopup, true);
}

void MenuManager::OnClickYes() {
    // Replacing the scene from inside one of its own updates would destroy this component while it runs,
    // so the first scene takes over at the end of this frame.
    if (BeginSceneChange(GetRuntime().LoadSceneAsync(0), false, GlobalValue::levelPlaying)) Show(gameQuitPopup, false);
}

void MenuManager::OnClickNo() { Show(gameQuitPopup, false); }

int MenuManager::LevelNumberOf(const std::string& sceneName) {
    size_t dash = sceneName.rfind('-');
    if (dash == std::string::npos) return 0;
    const char* digits = sceneName.c_str() + dash + 1;
    char* end = nullptr;
    errno = 0;
    long n = std::strtol(digits, &end, 10);
    if (end == digits || *end != '\0' || errno == ERANGE || n > 1'000'000 || n < -1'000'000) return 0;
    return static_cast<int>(n);
}

void MenuManager::PlayClick() {
    if (SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->soundClick);
}

bool MenuManager::IsAndroid() const {
    const engine::Device* device = GetRuntime().device;
    return device && device->IsAndroid();
}

void MenuManager::SetTimeScale(float scale) { GetRuntime().clock.timeScale = scale; }

void MenuManager::PauseKeys() {
    const engine::InputState* input = GetRuntime().input;
    if (!input) return;
    // On Android, Escape is the back key and belongs to the quit popup.
    bool pressed = IsAndroid() ? input->GetKeyDown(engine::Key::P)
                               : InputActions::Of(GetRuntime()).Pressed(Action::Pause);
    if (!pressed) return;
    bool playing = GameManager::Instance && GameManager::Instance->State() == GameState::Playing;
    if (Visible(GamePause) || (Visible(GUI) && playing)) Pause();
}

}  // namespace game
