#pragma once
// A sound as the engine plays it: mono 16-bit PCM at 44100 Hz with a name. Clips are immutable and
// cheap to copy (the samples are shared), so backends can key their caches on Identity(). A synthesised
// clip makes its samples on first use, so sounds a run never plays cost neither start-up time nor memory,
// and can let them go again (ReleaseSamples) once no one plays it. Making the samples is safe from any
// thread (a backend may synthesise a song on a worker); a second caller waits for the first.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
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
    /// A clip whose samples `make` gives on first use. With `count` known in advance (a song's length) the
    /// length is known without making them; the samples are then padded or cut to that count.
    static AudioClip Deferred(std::string name, std::function<AudioClip()> make, std::optional<size_t> count = {});

    const std::string& Name() const { return name; }
    const std::vector<int16_t>& Samples() const;
    size_t SampleCount() const;
    float LengthSeconds() const { return float(SampleCount()) / float(kAudioSampleRate); }
    /// Stable while any copy of this clip lives; equal for copies of one clip.
    const void* Identity() const { return store.get(); }
    /// The shared samples, for a backend that must keep them alive beside its own converted copy.
    std::shared_ptr<const std::vector<int16_t>> SharedSamples() const;
    /// Whether the samples exist yet.
    bool Made() const;
    /// Whether the samples can be made again after ReleaseSamples (a synthesised clip).
    bool Remakable() const { return store && store->make; }
    /// A synthesised clip forgets its samples; the next use makes them again (the same samples: synthesis
    /// is deterministic). Those who hold SharedSamples keep theirs; a reference from Samples() is invalid
    /// afterwards. A clip made from given samples keeps them.
    void ReleaseSamples() const;

private:
    struct Store {
        std::mutex lock;  // guards samples and count while they are made or released
        std::shared_ptr<const std::vector<int16_t>> samples;
        std::function<AudioClip()> make;
        std::optional<size_t> count;
    };
    /// The samples, made first when they are not there.
    std::shared_ptr<const std::vector<int16_t>> Make() const;

    std::string name;
    std::shared_ptr<Store> store;
};

}  // namespace engine
