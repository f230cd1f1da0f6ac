/*
 * Expands a 64-bit seed into four words of state and draws integers and floats from it. Each draw
 * steps that one shared state, so adding or reordering calls changes the numbers that follow.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::Seed(uint64_t s) {
    seed = s;
    uint64_t x = s;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    state[0] = static_cast<uint32_t>(a);
    state[1] = static_cast<uint32_t>(a >> 32);
    state[2] = static_cast<uint32_t>(b);
    // The low bit is forced on because an all-zero state would produce zeros for ever.
    state[3] = static_cast<uint32_t>(b >> 32) | 1u;
}

// xoshiro128**: small, fast and good enough for gameplay.
uint32_t Random::NextUInt() {
    uint32_t result = Rotl(state[1] * 5, 7) * 9;
    uint32_t t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 11);
    return result;
}

// Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215/16777216,
// below 1.
float Random::Value() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
    if (max < min) { float t = min; min = max; max = t; }
    return min + (max - min) * Value();
}

int Random::Range(int min, int maxExclusive) {
    // Returns before drawing, so an empty range leaves the sequence untouched.
    if (maxExclusive <= min) return min;
    uint32_t span = static_cast<uint32_t>(maxExclusive - min);
    return min + static_cast<int>(NextUInt() % span);
}

}  // namespace engine
