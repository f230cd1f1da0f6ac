/*
 * Turns counter values into HUD text.
 */
#include "game/ui/CounterFormat.h"

#include <fmt/format.h>

#include <cstdlib>

namespace game {

std::string ZeroPadded(int value, int digits) {
    // Widened before taking the magnitude, since that of the lowest int does not fit an int.
    long long magnitude = std::llabs(static_cast<long long>(value));
    std::string text = fmt::format("{:0{}d}", magnitude, digits < 1 ? 1 : digits);
    return value < 0 ? "-" + text : text;
}

std::string LivesText(int lives) { return "x" + std::to_string(lives); }

}  // namespace game
