#include "game/ui/MenuManager.h"

#include "engine/anim/Animator.h"
#include "engine/input/InputState.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/services/Device.h"
#include "game/ads/AdController.h"
#include "game/common/InputActions.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/LevelManager.h"
#include "game/core/Prefs.h"
#include "game/core/SoundManager.h"
#include "game/menu/LoadingSreen.h"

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
    ShowGameExitPanel();
    PauseKeys();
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
    int level = LevelNumberOf(GetScene().Name());
    Show(rateUsPopup, level > 0 && level % 2 == 0 && Prefs().GetInt(FirstShowKey, 0) == 0);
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
    SetTimeScale(1);
    PlayClick();
    // The level that comes next is the one being played now plus one (not the number of open levels,
    // which is wrong whenever an earlier level is replayed).
    GlobalValue::levelPlaying += 1;
    if (LevelManager::Instance) GetRuntime().LoadSceneAsync(LevelManager::Instance->nextLevelName);
}

void MenuManager::RestartGame() {
    SetTimeScale(1);
    PlayClick();
    LoadingSreen::Show();
    LoadingSreen::Follow(GetRuntime().LoadSceneAsync(GetScene().BuildIndex()));
}

void MenuManager::HomeScene() {
    PlayClick();
    SetTimeScale(1);
    LoadingSreen::Show();
    LoadingSreen::Follow(GetRuntime().LoadSceneAsync("MainMenu"));
}

void MenuManager::GotoCheckPoint() {
    SetTimeScale(1);
    PlayClick();
    Show(GUI, true);
    Show(Gameover, false);
    if (LevelManager::Instance && LevelManager::Instance->isLastLevelOfWorld)
        RestartGame();
    else if (GameManager::Instance)
        GameManager::Instance->GotoCheckPoint();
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
    Show(gameQuitPopup, false);
    // Replacing the scene from inside one of its own updates would destroy this component while it runs,
    // so the first scene takes over at the end of this frame.
    GetRuntime().LoadSceneAsync(0);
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
