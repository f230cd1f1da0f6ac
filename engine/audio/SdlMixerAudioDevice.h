#pragma once
// Sound through SDL_mixer. The mixer runs mono 16-bit at 44100 Hz, the clips' own format, so a clip's
// samples serve as its mixer chunk without a copy. Chunks are kept in a cache bounded in bytes: the least
// recently played that is not playing goes first, and a synthesised clip then lets its samples go (a
// level's song is made again when that world comes back). A song not made yet is synthesised on a worker
// thread and starts when ready, so the frame that starts it is not held up (a page has no threads and
// synthesises at once). Sources own reserved mixer channels; one-shots share the others, the oldest
// giving way when all are busy.
#include "engine/audio/AudioDevice.h"

#include <cstddef>
#include <memory>

namespace engine {

class SdlMixerAudioDevice final : public AudioDevice {
public:
    static constexpr int kMaxSources = 64;
    static constexpr int kOneShotChannels = 24;
    static constexpr size_t kMaxChunks = 256;
    /// About a world's song, the menu's and every effect.
    static constexpr size_t kChunkBudgetBytes = 8u << 20;

    /// Opens the machine's sound device. With none, opens SDL's dummy driver instead (one log line);
    /// when even that fails, returns a NullAudioDevice (one log line) and the game runs silent.
    static std::unique_ptr<AudioDevice> Open();
    ~SdlMixerAudioDevice() override;
    SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
    SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

    void PlayOneShot(const AudioClip& clip, float volume) override;
    /// kNoSource when kMaxSources sources exist already.
    SourceId CreateSource() override;
    void ReleaseSource(SourceId source) override;
    void Play(SourceId source, const AudioClip& clip, float volume, bool loop) override;
    void Stop(SourceId source) override;
    bool IsPlaying(SourceId source) const override;
    void SetVolume(SourceId source, float volume) override;
    void SetLooping(SourceId source, bool loop) override;
    void SetMuted(bool muted) override;
    bool IsMuted() const override;
    /// Starts the sources whose songs the workers have finished.
    void Advance(double seconds) override;

    /// True when the device plays on SDL's dummy driver (no sound card).
    bool OnDummyDriver() const;
    /// Bytes of the mixer chunks kept.
    size_t ChunkBytes() const;
    /// Whether a source waits for its song to be synthesised.
    bool HasPending() const;

private:
    struct Impl;
    explicit SdlMixerAudioDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
