#pragma once
// The synthesiser's own noise source: a seeded xorshift generator, so a descriptor always renders to
// the same samples whatever else the game's random source has done.
#include <cstdint>

namespace engine {

class SynthNoise {
public:
    explicit SynthNoise(uint32_t seed = 1) : state(seed ? seed : 0x9E3779B9u) {}
    /// Uniform in [-1, 1).
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(int32_t(state)) * (1.0f / 2147483648.0f);
    }

private:
    uint32_t state;
};

}  // namespace engine
