#include "game/RegisterGame.h"

#include "engine/scene/Runtime.h"
#include "game/core/Prefs.h"
#include "game/core/RegisterCore.h"

namespace game {

void RegisterGame(engine::Runtime& runtime) {
    SetPrefs(runtime.settings);
    RegisterCore(runtime.registry);
}

}  // namespace game
