/*
 * Translates gamepad buttons and axes to text and back through two tables indexed by enum value,
 * so both directions share one spelling.
 */
#include "engine/input/Gamepad.h"

namespace engine {
namespace {

// Position is meaning here: a name must sit at the index of its enumerator, or lookups both ways
// go wrong.
constexpr std::array<std::string_view, GamepadButtonCount> kButtonNames = {
    "South", "East", "West", "North", "Back", "Start", "LeftShoulder", "RightShoulder",
    "DpadUp", "DpadDown", "DpadLeft", "DpadRight",
};
constexpr std::array<std::string_view, GamepadAxisCount> kAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger",
};

// Matches by exact, case-sensitive comparison; the index of the match becomes the enum value, so
// "West" at index 2 gives GamepadButton::West.
template <class E, size_t N>
std::optional<E> Find(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace

std::string_view GamepadButtonName(GamepadButton b) {
    auto i = static_cast<size_t>(b);
    return i < GamepadButtonCount ? kButtonNames[i] : std::string_view("?");
}
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
    return Find<GamepadButton>(kButtonNames, name);
}
std::string_view GamepadAxisName(GamepadAxis a) {
    auto i = static_cast<size_t>(a);
    return i < GamepadAxisCount ? kAxisNames[i] : std::string_view("?");
}
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name) {
    return Find<GamepadAxis>(kAxisNames, name);
}

}  // namespace engine
