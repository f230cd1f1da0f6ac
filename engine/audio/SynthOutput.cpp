/*
 * Finds the mix's peak, then scales and rounds each sample to 16 bits.
 */
#include "engine/audio/SynthOutput.h"

#include <cstddef>

namespace engine::synth {

std::vector<int16_t> ToPcm16(const std::vector<float>& mix) {
    float peak = 0.0f;
    for (float v : mix) {
        float a = v < 0.0f ? -v : v;
        peak = a > peak ? a : peak;
    }
    float gain = peak > 0.99f ? 0.99f / peak : 1.0f;
    std::vector<int16_t> pcm(mix.size());
    const float scale = gain * 32767.0f;
    for (size_t i = 0; i < mix.size(); ++i) {
        float v = mix[i] * scale;
        // The cast truncates towards zero, so half is added away from zero first: -2.6 becomes
        // -3.1, then -3.
        pcm[i] = int16_t(int32_t(v + (v < 0.0f ? -0.5f : 0.5f)));
    }
    return pcm;
}

}  // namespace engine::synth
