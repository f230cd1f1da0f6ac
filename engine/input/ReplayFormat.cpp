/*
 * Converts a single input event to its replay token and back. AppendToken picks the layout by
 * event type, and ParseToken picks a branch by the token's first letter, splits the rest at its
 * separators and checks ids, names and values before building the event. A failed parse leaves a
 * reason in the caller's error string, to which the caller adds the place. The two directions
 * mirror each other, so a new event type needs a case in both.
 */
#include "engine/input/ReplayFormat.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/input/Pointer.h"

namespace engine::replay_format {
namespace {

using Type = InputEvent::Type;

// Accepts a minus sign, so "-1" parses here and is turned down by the callers' range checks.
// Trailing characters and overflow fail.
bool ParseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// strtof, not from_chars: the web build's C++ library has no floating-point from_chars.
bool ParseFloat(std::string_view s, float& out) {
    // strtof needs a terminated string, which a view is not, so the text is copied. The 48
    // character cap leaves room for the terminator in the 64 byte buffer.
    if (s.empty() || s.size() > 48) return false;
    char buffer[64];
    s.copy(buffer, s.size());
    buffer[s.size()] = '\0';
    char* end = nullptr;
    out = std::strtof(buffer, &end);
    // Stopping early means trailing characters, as in "1.5x". The finite test refuses "inf" and
    // "nan", which strtof accepts, and values such as "1e99" that overflow a float.
    return end == buffer + s.size() && std::isfinite(out);
}

std::string Quoted(std::string_view s) { return "'" + Log::Escape(s, 60) + "'"; }

// Lets a branch of ParseToken set the reason and return the empty result in one statement.
std::optional<InputEvent> Fail(std::string& error, std::string message) {
    error = std::move(message);
    return std::nullopt;
}

}  // namespace

// Adds no separator; ToText puts the space in front of the token.
void AppendToken(const InputEvent& e, std::string& out) {
    switch (e.type) {
        case Type::KeyDown: out += fmt::format("K+{}", KeyName(e.key)); break;
        case Type::KeyUp: out += fmt::format("K-{}", KeyName(e.key)); break;
        // fmt's plain "{}" prints the shortest text that reads back as the same float.
        case Type::PointerDown: out += fmt::format("P+{}@{},{}", e.id, e.position.x, e.position.y); break;
        case Type::PointerMove: out += fmt::format("P~{}@{},{}", e.id, e.position.x, e.position.y); break;
        case Type::PointerUp: out += fmt::format("P-{}@{},{}", e.id, e.position.x, e.position.y); break;
        case Type::GamepadConnect: out += fmt::format("G+{}", e.id); break;
        case Type::GamepadDisconnect: out += fmt::format("G-{}", e.id); break;
        case Type::GamepadButtonDown: out += fmt::format("B+{}:{}", e.id, GamepadButtonName(e.button)); break;
        case Type::GamepadButtonUp: out += fmt::format("B-{}:{}", e.id, GamepadButtonName(e.button)); break;
        case Type::GamepadAxis: out += fmt::format("A{}:{}={}", e.id, GamepadAxisName(e.axis), e.value); break;
    }
}

std::optional<InputEvent> ParseToken(std::string_view token, std::string& error) {
    // Guarantees that token[1], read by the branches below, exists.
    if (token.size() < 2) return Fail(error, fmt::format("unknown event {}", Quoted(token)));
    char kind = token[0];

    if (kind == 'K') {
        if (token[1] != '+' && token[1] != '-') return Fail(error, fmt::format("unknown event {}", Quoted(token)));
        auto key = KeyFromName(token.substr(2));
        if (!key)
            return Fail(error, fmt::format("unknown key name {} (valid names: {})", Quoted(token.substr(2)),
                                           ValidKeyNames()));
        return InputEvent::KeyChange(*key, token[1] == '+');
    }

    if (kind == 'P') {
        Type t;
        switch (token[1]) {
            case '+': t = Type::PointerDown; break;
            case '~': t = Type::PointerMove; break;
            case '-': t = Type::PointerUp; break;
            default: return Fail(error, fmt::format("unknown event {}", Quoted(token)));
        }
        std::string_view rest = token.substr(2);
        size_t at = rest.find('@'), comma = rest.find(',');
        int id = 0;
        Vector2 pos;
        // For "P+0@640,360" rest is "0@640,360", with at = 1 and comma = 5, so x is the 3
        // characters from 2 and y starts at 6. The position tests must come first: with a missing
        // '@' or a comma before it, the offsets and length would be meaningless. A second comma
        // ends up in y and fails there.
        if (at == std::string_view::npos || comma == std::string_view::npos || comma < at ||
            !ParseInt(rest.substr(0, at), id) || !ParseFloat(rest.substr(at + 1, comma - at - 1), pos.x) ||
            !ParseFloat(rest.substr(comma + 1), pos.y))
            return Fail(error, fmt::format("bad pointer event {} (expected P+ID@X,Y, P~ID@X,Y or P-ID@X,Y)",
                                           Quoted(token)));
        if (id < 0 || id > MaxPointerId)
            return Fail(error, fmt::format("pointer id {} is outside 0..{}", id, MaxPointerId));
        return InputEvent::PointerChange(t, id, pos);
    }

    if (kind == 'G') {
        int slot = 0;
        // A bare "G+" leaves an empty slot text, which ParseInt refuses.
        if ((token[1] != '+' && token[1] != '-') || !ParseInt(token.substr(2), slot))
            return Fail(error, fmt::format("bad gamepad event {} (expected G+SLOT or G-SLOT)", Quoted(token)));
        if (slot < 0 || slot >= MaxGamepads)
            return Fail(error, fmt::format("gamepad slot {} is outside 0..{}", slot, MaxGamepads - 1));
        return InputEvent::PadConnection(slot, token[1] == '+');
    }

    if (kind == 'B' || kind == 'A') {
        bool isButton = kind == 'B';
        // A button token has a sign before the slot and an axis token has none: "B+0:South" and
        // "A0:LeftX=-0.75" give "0:South" and "0:LeftX=-0.75".
        std::string_view rest = token.substr(isButton ? 2 : 1);
        if (isButton && token[1] != '+' && token[1] != '-')
            return Fail(error, fmt::format("unknown event {}", Quoted(token)));
        size_t colon = rest.find(':');
        int slot = 0;
        if (colon == std::string_view::npos || !ParseInt(rest.substr(0, colon), slot))
            return Fail(error, fmt::format("bad gamepad event {}", Quoted(token)));
        if (slot < 0 || slot >= MaxGamepads)
            return Fail(error, fmt::format("gamepad slot {} is outside 0..{}", slot, MaxGamepads - 1));
        std::string_view name = rest.substr(colon + 1);
        if (isButton) {
            auto b = GamepadButtonFromName(name);
            if (!b) return Fail(error, fmt::format("unknown gamepad button {}", Quoted(name)));
            return InputEvent::PadButton(slot, *b, token[1] == '+');
        }
        size_t eq = name.find('=');
        // Without an '=' eq is npos and substr returns the whole name, so an unknown axis is
        // reported before a missing value.
        auto axis = GamepadAxisFromName(name.substr(0, eq));
        if (!axis) return Fail(error, fmt::format("unknown gamepad axis {}", Quoted(name.substr(0, eq))));
        float value = 0;
        // npos must be tested first: npos + 1 wraps to 0, and the axis name itself would be read
        // as the value.
        if (eq == std::string_view::npos || !ParseFloat(name.substr(eq + 1), value) || value < -1 || value > 1)
            return Fail(error, fmt::format("bad axis value in {} (expected a number from -1 to 1)", Quoted(token)));
        return InputEvent::PadAxis(slot, *axis, value);
    }

    return Fail(error, fmt::format("unknown event {}", Quoted(token)));
}

}  // namespace engine::replay_format
