#pragma once
// How loud a sound enters the device's mix. Every channel plays at its volume × kMixHeadroom, so the
// loudest moments of play (the finish jingle over the level music, with an effect on top) add up to less
// than full scale instead of being clipped by the mixer's saturating sum.
#include <algorithm>

namespace engine {

constexpr float kMixHeadroom = 0.5f;

/// The gain a channel at `volume` (0..1, clamped) is mixed with.
inline float ChannelGain(float volume) { return std::clamp(volume, 0.0f, 1.0f) * kMixHeadroom; }

}  // namespace engine
