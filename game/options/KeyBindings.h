#pragma once
// The player's remapping of the game's actions, kept in the stored settings: one key and one pad button
// per remapped action ("Binding_jump" = "K" or "K|North"), read into the run's action table at start.
// A key or button that already feeds another action is refused, so no press can mean two things.
#include "game/common/InputActions.h"

namespace engine {
class StoredSettings;
}

#include <string>

namespace game {

/// Applies the stored remapping to the table (a stored text that does not parse is skipped with a warning).
void LoadKeyBindings(InputActions& actions, const engine::StoredSettings& prefs);

struct RebindResult {
    bool done = false;
    /// The action that already uses the key or button, when refused.
    const char* conflict = nullptr;
};

/// `action` is fed by `key` (and its pad buttons and stick as before), stored at once.
RebindResult RebindKey(InputActions& actions, engine::StoredSettings& prefs, Action action, engine::Key key);
/// `action` is fed by `button` (and its keys and stick as before), stored at once.
RebindResult RebindButton(InputActions& actions, engine::StoredSettings& prefs, Action action,
                          engine::GamepadButton button);
/// Every action back to its default binding; the stored remapping is removed.
void ResetKeyBindings(InputActions& actions, engine::StoredSettings& prefs);

/// "SPACE / SOUTH": the action's first key and first pad button, for the settings page.
std::string DescribeBinding(const engine::ActionBinding& binding);
std::string BindingKey(const ActionEntry& entry);

}  // namespace game
