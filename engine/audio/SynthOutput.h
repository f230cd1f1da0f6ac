#pragma once
// Turns a float mix into 16-bit PCM. A mix whose peak would clip is scaled down as a whole rather
// than clipped, so a loud descriptor stays clean.
#include <cstdint>
#include <vector>

namespace engine::synth {

std::vector<int16_t> ToPcm16(const std::vector<float>& mix);

}  // namespace engine::synth
