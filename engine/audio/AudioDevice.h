#pragma once
// What the game plays sound through. One-shots fire and forget; sources are handles for music and
// loops that can be stopped, asked whether they still play, and turned up or down.
// Volumes are 0..1 (clamped). Calls with an unknown source do nothing.
#include "engine/audio/AudioClip.h"

#include <cstdint>

namespace engine {

using SourceId = uint32_t;
constexpr SourceId kNoSource = 0;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;

    virtual SourceId CreateSource() = 0;
    /// Stops the source and forgets it; its id is not given out again.
    virtual void ReleaseSource(SourceId source) = 0;
    /// Replaces whatever the source was playing.
    virtual void Play(SourceId source, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(SourceId source) = 0;
    virtual bool IsPlaying(SourceId source) const = 0;
    virtual void SetVolume(SourceId source, float volume) = 0;
    /// Whether what the source plays goes round again at its end; for a clip started without looping that
    /// is then told to loop, the backend carries on into the next pass without a gap where it can.
    virtual void SetLooping(SourceId source, bool loop) { (void)source, (void)loop; }

    /// Master mute: sources keep playing (and report so), silently.
    virtual void SetMuted(bool muted) = 0;
    virtual bool IsMuted() const = 0;

    /// Called by the frame loop with the real time that passed. A real backend plays in real time and
    /// ignores it; the null backend uses it as its clock.
    virtual void Advance(double seconds) { (void)seconds; }
};

}  // namespace engine
