#include "game/menu/LoadingSreen.h"

namespace game {

void LoadingSreen::Awake() { Instance = this; }

void LoadingSreen::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void LoadingSreen::Show() {
    if (Instance) Instance->shown = true;
}

}  // namespace game
