/*
 * Keeps the live action table and its stored copy in step. Each remapped action has one stored
 * text: key names, a bar, then pad button names, with commas inside each list. Store writes that
 * text and LoadKeyBindings parses it back into the table. RebindKey and RebindButton share
 * RebindControl, which looks for a conflict before it touches either side.
 */
#include "game/options/KeyBindings.h"

#include "game/common/EngineTypes.h"
#include "engine/storage/StoredSettings.h"

#include <algorithm>
#include <cctype>

namespace game {

namespace {

const ActionEntry* Entry(const InputActions& actions, Action action) {
    for (const ActionEntry& e : actions.Entries())
        if (e.action == action) return &e;
    return nullptr;
}

// The bar is written even when there are no buttons, because loading requires it: the key K alone
// is stored as "K|".
void Store(engine::StoredSettings& prefs, const ActionEntry& e) {
    std::string text;
    for (engine::Key k : e.binding.keys) text += (text.empty() ? "" : ",") + std::string(engine::KeyName(k));
    text += "|";
    std::string pad;
    for (engine::GamepadButton b : e.binding.buttons)
        pad += (pad.empty() ? "" : ",") + std::string(engine::GamepadButtonName(b));
    prefs.SetString(BindingKey(e), text + pad);
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Reads comma-separated names into a list. Empty text succeeds with an empty list; an unknown name
// fails and leaves the list partly filled, so the caller must then discard it.
template <class T, class Parse>
bool ParseList(std::string_view text, std::vector<T>& out, Parse parse) {
    out.clear();
    while (!text.empty()) {
        size_t comma = text.find(',');
        auto item = parse(text.substr(0, comma));
        if (!item) return false;
        out.push_back(*item);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return true;
}

}  // namespace

std::string BindingKey(const ActionEntry& entry) { return std::string("Binding_") + entry.name; }

void LoadKeyBindings(InputActions& actions, const engine::StoredSettings& prefs) {
    // Runs over a copy, because Rebind changes the table during the loop.
    for (const ActionEntry& e : std::vector<ActionEntry>(actions.Entries())) {
        std::string stored = prefs.GetString(BindingKey(e), "");
        if (stored.empty()) continue;
        std::string_view text = stored;
        size_t bar = text.find('|');
        // Parsed into a copy of the current binding, so a failed text leaves the table alone and
        // the parts that are not stored carry over. At least one key is required, while the button
        // list may be empty.
        engine::ActionBinding binding = e.binding;
        bool ok = bar != std::string_view::npos &&
                  ParseList(text.substr(0, bar), binding.keys, engine::KeyFromName) &&
                  ParseList(text.substr(bar + 1), binding.buttons, engine::GamepadButtonFromName) &&
                  !binding.keys.empty();
        if (!ok) {
            Log::Warning("the stored controls of \"{}\" (\"{}\") do not read as keys|buttons; using the defaults",
                         e.name, Log::Escape(stored));
            continue;
        }
        actions.Rebind(e.action, binding);
    }
}

namespace {

/// Binds `control` alone to the action in one list of its binding (keys or buttons), unless another
/// action has it in that list: then nothing changes and the result names that action.
template <class Control>
RebindResult RebindControl(InputActions& actions, engine::StoredSettings& prefs, Action action,
                           std::vector<Control> engine::ActionBinding::*list, Control control) {
    const ActionEntry* target = Entry(actions, action);
    if (!target) return {};
    for (const ActionEntry& e : actions.Entries()) {
        // The action's own controls are no conflict. Choosing one it already has succeeds and
        // narrows the list to that one: with A and Left bound, pressing A leaves only A.
        if (e.action == action) continue;
        const std::vector<Control>& taken = e.binding.*list;
        if (std::find(taken.begin(), taken.end(), control) != taken.end()) return {false, e.name};
    }
    engine::ActionBinding binding = target->binding;
    binding.*list = {control};
    actions.Rebind(action, binding);
    // The entry is looked up again after Rebind, so the stored text is made from what the table
    // now holds.
    Store(prefs, *Entry(actions, action));
    return {true, nullptr};
}

}  // namespace

RebindResult RebindKey(InputActions& actions, engine::StoredSettings& prefs, Action action, engine::Key key) {
    // Refused without naming a conflict, so the caller has no action to report.
    if (key == engine::Key::None) return {};
    return RebindControl(actions, prefs, action, &engine::ActionBinding::keys, key);
}

RebindResult RebindButton(InputActions& actions, engine::StoredSettings& prefs, Action action,
                          engine::GamepadButton button) {
    return RebindControl(actions, prefs, action, &engine::ActionBinding::buttons, button);
}

void ResetKeyBindings(InputActions& actions, engine::StoredSettings& prefs) {
    for (const ActionEntry& e : InputActions::Defaults()) {
        actions.Rebind(e.action, e.binding);
        // With the text gone, the next load finds nothing to apply and keeps the defaults.
        prefs.DeleteKey(BindingKey(e));
    }
}

std::string DescribeBinding(const engine::ActionBinding& binding) {
    // A dash stands for an empty list, so K without a pad button reads "K / -".
    std::string key = binding.keys.empty() ? "-" : Upper(engine::KeyName(binding.keys.front()));
    std::string pad = binding.buttons.empty() ? "-" : Upper(engine::GamepadButtonName(binding.buttons.front()));
    return key + " / " + pad;
}

}  // namespace game
