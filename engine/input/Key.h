#pragma once
// Keyboard keys by their meaning (the letter printed on the key), independent of any backend.
// Each key has one name ("A", "7", "Space", "LeftArrow", "F1") used by replays, settings and logs.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class Key : unsigned char {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Return, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, Comma, Period, Slash, Semicolon, Quote, LeftBracket, RightBracket, Backslash,
    Backquote,
    Count
};

inline constexpr size_t KeyCount = static_cast<size_t>(Key::Count);

/// The key's name ("A", "0", "Space", "LeftArrow"); "None" for Key::None.
std::string_view KeyName(Key key);
/// Parses a key name, ignoring letter case; "None" and unknown names give nothing.
std::optional<Key> KeyFromName(std::string_view name);
/// Every valid key name, comma separated, for error messages.
const std::string& ValidKeyNames();

}  // namespace engine
