/*
 * Stands in for a sound card with bookkeeping alone: plays go into a log, and whether something
 * still sounds is worked out from its start, its clip's length and a clock. The clock moves only
 * in Advance, so without that call a clip of some length never ends. Sources hold their current
 * clip and settings in a map, while one-shots leave just an end time. Muting is noted in each
 * record but changes neither volumes nor what counts as playing.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>

namespace engine {
namespace {
// The comparison is written so that NaN fails it and becomes 0, as negative volumes do.
float ClampVolume(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; }
}  // namespace

void NullAudioDevice::PlayOneShot(const AudioClip& clip, float volume) {
    Record({clip.Name(), ClampVolume(volume), false, kNoSource, now, muted});
    oneShotEnds.push_back(now + clip.LengthSeconds());
}

void NullAudioDevice::Record(PlayRecord record) {
    // Dropping the older half at once keeps the costly shift of the vector rare. It also means
    // CountPlays may miss old plays, and a pointer from LastPlay must not be kept across another
    // play.
    if (plays.size() >= kMaxRecords) plays.erase(plays.begin(), plays.begin() + kMaxRecords / 2);
    plays.push_back(std::move(record));
}

SourceId NullAudioDevice::CreateSource() {
    SourceId id = nextId++;
    sources[id] = Source{};
    return id;
}

void NullAudioDevice::ReleaseSource(SourceId source) { sources.erase(source); }

void NullAudioDevice::Play(SourceId source, const AudioClip& clip, float volume, bool loop) {
    auto it = sources.find(source);
    // A play on an unknown or released source leaves no record either.
    if (it == sources.end()) return;
    it->second = Source{clip.Name(), now, clip.LengthSeconds(), ClampVolume(volume), loop, true};
    Record({clip.Name(), ClampVolume(volume), loop, source, now, muted});
}

void NullAudioDevice::Stop(SourceId source) {
    if (auto it = sources.find(source); it != sources.end()) it->second.playing = false;
}

bool NullAudioDevice::IsPlaying(SourceId source) const {
    auto it = sources.find(source);
    if (it == sources.end() || !it->second.playing) return false;
    // The end is exclusive: a 0.5 s clip started at 2.0 no longer plays at 2.5. A loop plays until
    // stopped, unless its clip is empty.
    return it->second.loop ? it->second.length > 0.0 : now < it->second.start + it->second.length;
}

void NullAudioDevice::SetVolume(SourceId source, float volume) {
    if (auto it = sources.find(source); it != sources.end()) it->second.volume = ClampVolume(volume);
}

void NullAudioDevice::Advance(double seconds) {
    // The clock never runs backwards; zero or negative time leaves it as it is.
    if (seconds > 0.0) now += seconds;
    oneShotEnds.erase(std::remove_if(oneShotEnds.begin(), oneShotEnds.end(), [&](double end) { return end <= now; }),
                      oneShotEnds.end());
}

size_t NullAudioDevice::CountPlays(std::string_view clip) const {
    return size_t(std::count_if(plays.begin(), plays.end(), [&](const PlayRecord& p) { return p.clip == clip; }));
}

const PlayRecord* NullAudioDevice::LastPlay(std::string_view clip) const {
    // Searches from the back because the newest records are last.
    for (auto it = plays.rbegin(); it != plays.rend(); ++it)
        if (it->clip == clip) return &*it;
    return nullptr;
}

float NullAudioDevice::Volume(SourceId source) const {
    auto it = sources.find(source);
    // A stopped source still reports its last volume.
    return it == sources.end() ? 0.0f : it->second.volume;
}

// IsPlaying is true only for a source in the map, so at() cannot throw here.
std::string NullAudioDevice::Playing(SourceId source) const { return IsPlaying(source) ? sources.at(source).clip : ""; }

size_t NullAudioDevice::OneShotsPlaying() const {
    return size_t(std::count_if(oneShotEnds.begin(), oneShotEnds.end(), [&](double end) { return end > now; }));
}

}  // namespace engine
