#pragma once
// A connected gamepad as the game sees it: named buttons by position (South is the lower face
// button) and axes scaled to [-1, 1] for sticks, [0, 1] for triggers.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

enum class GamepadButton : unsigned char {
    South, East, West, North, Back, Start, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};
inline constexpr size_t GamepadButtonCount = static_cast<size_t>(GamepadButton::Count);

/// Stick axes: x positive to the right, y positive downwards (as the device reports it).
enum class GamepadAxis : unsigned char { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
inline constexpr size_t GamepadAxisCount = static_cast<size_t>(GamepadAxis::Count);

/// Highest number of pads tracked at once; slots are 0 .. MaxGamepads - 1.
inline constexpr int MaxGamepads = 8;

struct Gamepad {
    int id = 0;  // slot, stable while the pad stays connected
    std::array<bool, GamepadButtonCount> buttons{};
    std::array<float, GamepadAxisCount> axes{};

    bool Button(GamepadButton b) const { return buttons[static_cast<size_t>(b)]; }
    float Axis(GamepadAxis a) const { return axes[static_cast<size_t>(a)]; }
    bool operator==(const Gamepad&) const = default;
};

std::string_view GamepadButtonName(GamepadButton b);
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);
std::string_view GamepadAxisName(GamepadAxis a);
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name);

}  // namespace engine
