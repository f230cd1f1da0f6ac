#include "game/ui/MenuManager.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/FieldTraits.h"
#include "game/core/GameManager.h"

namespace game {

void MenuManager::Awake() {
    Instance = this;
    if (!interfaceRoot) interfaceRoot = &GameObject();
    Show(Startmenu, true);
    Show(GUI, false);
    Show(Gameover, false);
    Show(GameFinish, false);
    Show(GamePause, false);
    Show(LoadingScreen, true);
}

void MenuManager::Start() { StartSequence(StartGame(2)); }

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
        .Field("interfaceRoot", interfaceRoot);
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
    Log::Info("Showing the level-complete screen");
}

Sequence MenuManager::GameOverCo(float time) {
    Show(GUI, false);
    co_await Wait(time);
    Show(Gameover, true);
    Log::Info("Showing the game-over screen");
    co_await Wait(time);
    GetRuntime().clock.timeScale = 0;
}

}  // namespace game
