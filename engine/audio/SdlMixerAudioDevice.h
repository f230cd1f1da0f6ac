#pragma once
// Sound through SDL_mixer. Each clip is converted once to a mixer chunk (kept while the device
// lives). Sources own reserved mixer channels; one-shots share the others, the oldest giving way
// when all are busy.
#include "engine/audio/AudioDevice.h"

#include <memory>

namespace engine {

class SdlMixerAudioDevice final : public AudioDevice {
public:
    static constexpr int kMaxSources = 64;
    static constexpr int kOneShotChannels = 24;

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
    void SetMuted(bool muted) override;
    bool IsMuted() const override;

    /// True when the device plays on SDL's dummy driver (no sound card).
    bool OnDummyDriver() const;

private:
    struct Impl;
    explicit SdlMixerAudioDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
