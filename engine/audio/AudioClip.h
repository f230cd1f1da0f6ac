#pragma once
// A sound as the engine plays it: mono 16-bit PCM at 44100 Hz with a name. Clips are immutable and
// cheap to copy (the samples are shared), so backends can key their caches on Identity().
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

constexpr int kAudioSampleRate = 44100;

class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name, std::vector<int16_t> samples);

    /// `seconds` of silence (used in place of a clip whose descriptor is broken).
    static AudioClip Silent(std::string name, float seconds);

    const std::string& Name() const { return name; }
    const std::vector<int16_t>& Samples() const;
    size_t SampleCount() const { return samples ? samples->size() : 0; }
    float LengthSeconds() const { return float(SampleCount()) / float(kAudioSampleRate); }
    /// Stable while any copy of this clip lives; equal for copies of one clip.
    const void* Identity() const { return samples.get(); }
    /// The shared samples, for a backend that must keep them alive beside its own converted copy.
    std::shared_ptr<const std::vector<int16_t>> SharedSamples() const { return samples; }

private:
    std::string name;
    std::shared_ptr<const std::vector<int16_t>> samples;
};

}  // namespace engine
