#pragma once
// Whole-number arithmetic for the run's counters (coins, points, bullets, lives, level counters): stored
// values come from outside, so a sum past the int range stops at its end instead of wrapping.
#include <limits>

namespace game {

/// a + b, held to [INT_MIN, INT_MAX].
constexpr int SaturatingAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace game
