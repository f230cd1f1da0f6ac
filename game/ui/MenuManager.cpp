#include "game/ui/MenuManager.h"

#include "engine/reflect/FieldTraits.h"

namespace game {

void MenuManager::Awake() { Instance = this; }

void MenuManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MenuManager::Describe(Describer& d) { d.Field("interfaceRoot", interfaceRoot); }

Sequence MenuManager::GameOverCo(float time) {
    co_await Wait(time);
    Log::Info("Showing the game-over screen");
}

Sequence MenuManager::GamefinishCo(float time) {
    co_await Wait(time);
    Log::Info("Showing the level-complete screen");
}

}  // namespace game
