#pragma once
// A silent device for tests and headless runs. It records every play, and tracks "is playing" from
// each clip's length against a clock the caller moves with Advance().
#include "engine/audio/AudioDevice.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PlayRecord {
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    SourceId source = kNoSource;  // kNoSource for a one-shot
    double time = 0.0;            // device clock when it started
    bool muted = false;
};

class NullAudioDevice final : public AudioDevice {
public:
    /// Plays() keeps the latest records only, so a long headless run stays small.
    static constexpr size_t kMaxRecords = 65536;

    void PlayOneShot(const AudioClip& clip, float volume) override;
    SourceId CreateSource() override;
    void ReleaseSource(SourceId source) override;
    void Play(SourceId source, const AudioClip& clip, float volume, bool loop) override;
    void Stop(SourceId source) override;
    bool IsPlaying(SourceId source) const override;
    void SetVolume(SourceId source, float volume) override;
    void SetMuted(bool value) override { muted = value; }
    bool IsMuted() const override { return muted; }
    void Advance(double seconds) override;

    double Time() const { return now; }
    size_t CountPlays(std::string_view clip) const;
    /// The latest play of `clip`, or nullptr.
    const PlayRecord* LastPlay(std::string_view clip) const;
    void ClearPlays() { plays.clear(); }
    /// Every one-shot and every Play of a source so far, oldest first.
    const std::vector<PlayRecord>& Plays() const { return plays; }
    /// The source's volume (0 for an unknown source).
    float Volume(SourceId source) const;
    /// Name of the clip the source plays now, empty when it plays nothing.
    std::string Playing(SourceId source) const;
    /// One-shots whose clip has not ended yet.
    size_t OneShotsPlaying() const;

private:
    struct Source {
        std::string clip;
        double start = 0.0, length = 0.0;
        float volume = 1.0f;
        bool loop = false, playing = false;
    };
    std::map<SourceId, Source> sources;
    std::vector<double> oneShotEnds;
    std::vector<PlayRecord> plays;
    void Record(PlayRecord record);
    SourceId nextId = 1;
    double now = 0.0;
    bool muted = false;
};

}  // namespace engine
