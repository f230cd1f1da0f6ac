#include "game/core/LevelManager.h"

#include "engine/reflect/FieldTraits.h"
#include "game/core/GameManager.h"

namespace game {

void LevelManager::Awake() {
    Instance = this;
    currentTimer = timer;
}

void LevelManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void LevelManager::Describe(Describer& d) {
    d.Field("LevelName", LevelName)
        .Field("nextLevelName", nextLevelName)
        .Field("isLastLevelOfWorld", isLastLevelOfWorld)
        .Field("timer", timer)
        .Method("KillPlayer", &LevelManager::KillPlayer)
        .Method("GotoCheckPoint", &LevelManager::GotoCheckPoint);
}

Sequence LevelManager::CountDownTimer() {
    co_await Wait(1);
    auto* gm = GameManager::Instance;
    if (!gm || gm->State() != GameState::Playing) co_return;
    currentTimer = currentTimer - 1;
    if (currentTimer <= 0) {
        KillPlayer();
        co_return;
    }
    StartSequence(CountDownTimer());
}

void LevelManager::GotoCheckPoint() { StartSequence(CountDownTimer()); }

void LevelManager::KillPlayer() {
    if (auto* gm = GameManager::Instance) gm->GameOver();
}

}  // namespace game
