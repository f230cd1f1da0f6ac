/*
 * Renders short scores written as JSON and measures the samples where sound or silence is
 * expected. Most tests share one song whose middle pattern plays between two patterns of rests, so
 * the time of each part can be worked out from the step length. The others use small scores of
 * their own for a loop's end and for loud voices that add up.
 */
#include "engine/audio/AudioDescriptorFile.h"
#include "engine/audio/MusicSynth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// 120 beats a minute, 2 steps a beat: each step is 0.25 s.
const char* kSong = R"({
  "tempo": 120, "stepsPerBeat": 2, "loop": LOOP,
  "voices": [{"name": "lead", "wave": "square", "duty": 0.25},
             {"name": "bass", "wave": "triangle"},
             {"name": "drums", "wave": "noise"}],
  "patterns": {
    "quiet": {"lead": ". . . ."},
    "tune":  {"lead": ["C5 - E5 .", "G5 - - -"], "bass": "C3 . . . . . . .", "drums": "K . S . K . S H"}
  },
  "order": ["quiet", "tune", "quiet"]
})";

// LOOP is a placeholder that must be replaced before parsing, as the text is not valid JSON with
// it.
AudioClip Render(bool loop) {
    std::string text = kSong;
    text.replace(text.find("LOOP"), 4, loop ? "true" : "false");
    SynthesizedClip result = SynthesizeDescriptorText(text, "song.json", "song", AudioDescriptorKind::Music);
    EXPECT_TRUE(result.Ok()) << result.error;
    return result.clip;
}

// Loudness from `from` up to but not including `to`, in seconds, as a fraction of full scale. `to`
// must be later than `from`, and within the clip.
double MusicRms(const std::vector<int16_t>& s, double from, double to) {
    size_t a = size_t(from * kAudioSampleRate), b = size_t(to * kAudioSampleRate);
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(b - a)) / 32768.0;
}

TEST(MusicSynth, LengthFollowsTempoAndOrder) {
    AudioClip clip = Render(false);
    EXPECT_EQ(clip.Name(), "song");
    EXPECT_NEAR(clip.LengthSeconds(), 16 * 0.25, 1e-3);  // 4 + 8 + 4 steps
}

TEST(MusicSynth, DeterministicAndSilentWhereTheScoreRests) {
    AudioClip a = Render(false), b = Render(false);
    ASSERT_EQ(a.Samples(), b.Samples());
    const auto& s = a.Samples();
    // The first pattern fills 0 to 1 s, the tune's 8 steps run from 1 to 3 s, and the closing
    // rests last until 4 s.
    EXPECT_EQ(MusicRms(s, 0.0, 1.0), 0.0) << "the first pattern only rests";
    EXPECT_GT(MusicRms(s, 1.0, 1.5), 0.05);
    EXPECT_GT(MusicRms(s, 2.0, 3.0), 0.05);
    // The drums' last hat rings a little past the tune; after that, silence.
    EXPECT_EQ(MusicRms(s, 3.2, 4.0), 0.0);
}

TEST(MusicSynth, NotesStartOnTheirStep) {
    AudioClip clip = Render(false);
    const auto& s = clip.Samples();
    size_t start = size_t(1.0 * kAudioSampleRate);
    // The 200 samples before the first note must be exactly zero, so a note that starts early
    // fails here. The peak after it catches one that starts late or too quietly.
    for (size_t i = start - 200; i < start; ++i) ASSERT_EQ(s[i], 0) << i;
    int peak = 0;
    for (size_t i = start; i < start + 2000; ++i) peak = std::max(peak, std::abs(int(s[i])));
    EXPECT_GT(peak, 3000);
}

TEST(MusicSynth, ALoopFoldsTheLastDrumTailOntoTheStart) {
    // Four steps of 0.125 s: the kick at 0.375 s rings 0.18 s, past the end at 0.5 s.
    std::string text = R"({"tempo": 240, "loop": true, "voices": [{"name": "d", "wave": "noise"}],
                          "patterns": {"p": {"d": ". . . K"}}, "order": ["p"]})";
    SynthesizedClip looped = SynthesizeDescriptorText(text, "loop.json", "loop", AudioDescriptorKind::Music);
    ASSERT_TRUE(looped.Ok()) << looped.error;
    const auto& s = looped.clip.Samples();
    // The kick ends at 0.375 + 0.18 = 0.555 s, so 0.055 s of it wraps round to the start and
    // covers this window. The next window lies after that tail and before the kick itself.
    EXPECT_GT(MusicRms(s, 0.0, 0.05), 0.005);
    EXPECT_EQ(MusicRms(s, 0.1, 0.37), 0.0);
}

TEST(MusicSynth, LoudScoresAreScaledNotClipped) {
    std::string text = R"({"tempo": 120, "volume": 1, "voices": [
        {"name": "a", "volume": 1}, {"name": "b", "volume": 1}, {"name": "c", "volume": 1}],
        "patterns": {"p": {"a": "C4 - - -", "b": "C4 - - -", "c": "C4 - - -"}}, "order": ["p"]})";
    SynthesizedClip r = SynthesizeDescriptorText(text, "loud.json", "loud", AudioDescriptorKind::Music);
    ASSERT_TRUE(r.Ok()) << r.error;
    int peak = 0;
    for (int16_t v : r.clip.Samples()) peak = std::max(peak, std::abs(int(v)));
    // Three equal notes at full volume add up beyond the 16-bit range. A peak below 32767 shows
    // the mix was not cut off there, and one above 30000 that it was not turned down more than
    // needed.
    EXPECT_LT(peak, 32767);
    EXPECT_GT(peak, 30000);
}

}  // namespace
}  // namespace engine
