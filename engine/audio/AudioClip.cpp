#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

AudioClip::AudioClip(std::string clipName, std::vector<int16_t> pcm)
    : name(std::move(clipName)), samples(std::make_shared<const std::vector<int16_t>>(std::move(pcm))) {}

AudioClip AudioClip::Silent(std::string clipName, float seconds) {
    size_t count = size_t(std::max(0.0f, seconds) * float(kAudioSampleRate));
    return AudioClip(std::move(clipName), std::vector<int16_t>(count, 0));
}

const std::vector<int16_t>& AudioClip::Samples() const {
    static const std::vector<int16_t> empty;
    return samples ? *samples : empty;
}

}  // namespace engine
