#pragma once
// The one seeded random source of a run: the same seed and input give the same game.
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t initialSeed = 1) { Seed(initialSeed); }
    void Seed(uint64_t seed);
    uint64_t SeedValue() const { return seed; }
    /// Uniform in [0, 1).
    float Value();
    /// Uniform in [min, max]; for max < min the bounds are swapped.
    float Range(float min, float max);
    /// Uniform integer in [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    uint32_t NextUInt();

private:
    uint64_t seed = 1;
    uint32_t state[4] = {};
};

}  // namespace engine
