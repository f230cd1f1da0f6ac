/*
 * Registers the settings page and the in-level option components, and pushes the stored key
 * bindings and window mode into the running game, as these two live outside the settings store.
 */
#include "game/options/RegisterOptions.h"

#include "engine/reflect/Registry.h"
#include "engine/render/sdl/SdlRenderers.h"
#include "engine/scene/Runtime.h"
#include "game/core/Prefs.h"
#include "game/options/GameOptions.h"
#include "game/options/GhostRecorder.h"
#include "game/options/GhostRunner.h"
#include "game/options/KeyBindings.h"
#include "game/options/LevelAssists.h"
#include "game/options/SettingsPage.h"
#include "game/options/SpeedrunTimer.h"

namespace game {

void RegisterOptions(engine::Registry& r) {
    r.Register<SettingsPage>("SettingsPage");
    r.Register<LevelAssists>("LevelAssists");
    r.Register<SpeedrunTimer>("SpeedrunTimer");
    r.Register<GhostRecorder>("GhostRecorder");
    r.Register<GhostRunner>("GhostRunner");
}

void ApplyStoredOptions(engine::Runtime& runtime) {
    LoadKeyBindings(InputActions::Of(runtime), Prefs(runtime));
    // When the option is off the window is left as it is. A renderer that is not a window renderer
    // casts to null and is skipped.
    if (GameOptions(Prefs(runtime)).Fullscreen())
        if (auto* window = dynamic_cast<engine::WindowRenderer*>(runtime.renderer)) window->SetFullscreen(true);
}

}  // namespace game
