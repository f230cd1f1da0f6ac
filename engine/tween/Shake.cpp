/*
 * Works out how far a shake or punch is from its start value; the caller adds that start. A shake
 * walks in straight lines between points placed by hashing the slot's seed, so any fraction can be
 * asked for in any order without stored progress. A punch is a sine wave under a falling line.
 */
#include "engine/tween/Shake.h"
#include "engine/core/DetMath.h"

#include "engine/tween/TweenSlot.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

constexpr float Pi = 3.14159265358979f;

/// Uniform in [-1, 1], the same for the same seed and point.
float Jitter(uint32_t seed, int point) {
    // Seed and point fill separate halves, so each pair hashes a different input; point -1 becomes
    // the largest low half, clear of the path's indices.
    uint64_t z = (static_cast<uint64_t>(seed) << 32 | static_cast<uint32_t>(point)) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 23) - 1.0f;
}

int PointCount(const TweenSlot& s) {
    // A vibrato of 10 over 0.5 s gives 5 points. At least 2 are needed, since Point divides by
    // count - 1.
    int n = static_cast<int>(std::lround(static_cast<float>(s.vibrato) * s.duration));
    return std::clamp(n, 2, 2000);
}

/// Point i of the path (the last point is the start itself).
void Point(const TweenSlot& s, int i, int count, float* out) {
    if (i >= count - 1) {
        for (int d = 0; d < s.dims; ++d) out[d] = 0;
        return;
    }
    float magnitude = s.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
    float base = (Jitter(s.seed, -1) + 1) * 180;  // the first direction
    float degrees = base + 180.0f * static_cast<float>(i) + s.randomness * Jitter(s.seed, i);
    float radians = degrees * Pi / 180;
    if (s.dims == 1) {
        out[0] = s.strength[0] * magnitude * engine::det::Cos(radians);
        return;
    }
    out[0] = s.strength[0] * magnitude * engine::det::Cos(radians);
    out[1] = s.strength[1] * magnitude * engine::det::Sin(radians);
}

}  // namespace

void ShakeOffset(const TweenSlot& s, float fraction, float* out) {
    int count = PointCount(s);
    float at = std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(count);
    // With 5 points, fraction 0.5 gives 2.5: halfway from point 1 to point 2. Fraction 1 would
    // give segment 5, so it is held at 4 with u = 1, which is the zero offset.
    int segment = std::min(static_cast<int>(at), count - 1);
    float u = at - static_cast<float>(segment);
    float a[3] = {}, b[3] = {};
    if (segment > 0) Point(s, segment - 1, count, a);
    Point(s, segment, count, b);
    for (int d = 0; d < s.dims; ++d) out[d] = a[d] + (b[d] - a[d]) * u;
}

void PunchOffset(const TweenSlot& s, float fraction, float* out) {
    float t = std::clamp(fraction, 0.0f, 1.0f);
    float swing = engine::det::Sin(t * Pi * static_cast<float>(std::max(1, s.vibrato)));
    if (swing < 0) swing *= std::clamp(s.elasticity, 0.0f, 1.0f);
    float decay = 1 - t;
    for (int d = 0; d < s.dims; ++d) out[d] = s.strength[d] * swing * decay;
}

}  // namespace engine::detail
