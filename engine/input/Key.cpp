/*
 * Converts keys to their names and back, and lists the names for messages, all from one table
 * indexed by the enum value.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

// Indexed by Key; the order must follow the enum.
constexpr std::array<std::string_view, KeyCount> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Return", "Escape", "Backspace", "Tab", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Minus", "Equals", "Comma", "Period", "Slash", "Semicolon", "Quote", "LeftBracket", "RightBracket",
    "Backslash", "Backquote",
};
// The array length is fixed by KeyCount, so a forgotten name would leave the last entry empty and
// stop the build. Two swapped names in the middle would still pass.
static_assert(kNames.back() == "Backquote", "key names must follow the Key enum");

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because std::tolower is undefined for negative values other than EOF, which
    // a plain char can hold.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view KeyName(Key key) {
    auto i = static_cast<size_t>(key);
    return i < KeyCount ? kNames[i] : std::string_view("None");
}

std::optional<Key> KeyFromName(std::string_view name) {
    // Starts at 1 to skip Key::None, so the text "None" gives nothing.
    for (size_t i = 1; i < KeyCount; ++i)
        if (EqualsIgnoreCase(kNames[i], name)) return static_cast<Key>(i);
    return std::nullopt;
}

const std::string& ValidKeyNames() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::string all = [] {
        std::string s;
        for (size_t i = 1; i < KeyCount; ++i) {
            if (i > 1) s += ", ";
            s += kNames[i];
        }
        return s;
    }();
    return all;
}

}  // namespace engine
