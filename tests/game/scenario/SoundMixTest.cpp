// Every sound of the game synthesised stays below full scale, and so does the mix of a whole level as the
// device mixes it: each recorded run is played with the silent device, and every sound it started (music,
// effects, the finish jingle) is summed at its channel gain, as the mixer's saturating sum adds them.
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/MixLevel.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/input/InputState.h"
#include "engine/input/Replay.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/StoredSettings.h"
#include "game/RegisterGame.h"
#include "game/core/GlobalValue.h"
#include "game/core/Prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include "BuildPaths.h"
#include "tests/Succeeded.h"

namespace {

// Checks loudness as numbers, with no sound card: first the peak of each clip on its own, then the
// sum of the plays a replayed level starts. The level test has two stages. The replay drives the
// silent device, which records what was started, when and how loud; afterwards the mix is rebuilt
// from that record in one float buffer. Float matters here: it holds sums beyond the 16-bit range,
// which would otherwise be cut off and go unseen.
constexpr int kFullScale = 32767;

// Loaded once, on first use, and shared by the tests; being static, it outlives each runtime that
// holds a pointer to it.
const engine::AudioLibrary& Library() {
    static engine::AudioLibrary library = [] {
        engine::AudioLibrary l;
        l.Load(std::string(SKIPJACK_SOURCE_CONTENT) + "/audio");
        return l;
    }();
    return library;
}

TEST(SoundLevels, NoSynthesisedClipReachesFullScale) {
    ASSERT_GT(Library().Size(), 20u);
    for (const std::string& name : Library().Names()) {
        const engine::AudioClip* clip = Library().Find(name);
        int peak = 0;
        for (int16_t s : clip->Samples()) peak = std::max(peak, std::abs(int(s)));
        // 32767 * 0.995 is 32603.165, so a peak of 32603 passes and 32604 fails; the lower bound
        // is the integer 1638, so 1639 is the quietest that passes.
        EXPECT_LT(peak, kFullScale * 0.995) << name;
        EXPECT_GT(peak, kFullScale / 20) << name << " is all but silent";
    }
}

class LevelMix : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelMix, TheRecordedRunNeverMixesToFullScale) {
    auto replay = engine::ReplayPlayer::Load(std::string(SKIPJACK_FIXTURES) + "/../replays/" + GetParam());
    ASSERT_TRUE(replay) << replay.Error();
    auto settings = engine::StoredSettings::InMemory();
    engine::InputState input;
    engine::NullAudioDevice audio;
    engine::Runtime rt(SKIPJACK_SOURCE_CONTENT);
    rt.settings = settings.get();
    rt.input = &input;
    rt.audio = &audio;
    rt.audioLibrary = &Library();
    rt.random.Seed(replay->Seed());
    ASSERT_TRUE(Succeeded(rt.content.LoadProject()));
    game::RegisterGame(rt);
    game::GlobalValue::ResetRunState();
    ASSERT_TRUE(Succeeded(rt.LoadSceneNow(replay->Scene())));
    // 4 * 60 is 240 more frames, four seconds at the sixtieth of a second the device advances by,
    // with no recorded input applied.
    for (int f = 0; f < replay->FrameCount() + 4 * 60; ++f) {  // and the finish jingle to its end
        input.BeginFrame();
        if (f < replay->FrameCount()) replay->ApplyFrame(f, input);
        input.ApplyGamepadToKeys();
        audio.Advance(1.0 / 60);
        rt.Step();
    }

    const auto& plays = audio.Plays();
    // The extra sample gives a sound started at the very last moment a valid index, even though
    // the product is truncated.
    size_t length = size_t(audio.Time() * engine::kAudioSampleRate) + 1;
    std::vector<float> mix(length, 0.0f);
    bool jingle = false;
    for (size_t i = 0; i < plays.size(); ++i) {
        const engine::PlayRecord& play = plays[i];
        const engine::AudioClip* clip = Library().Find(play.clip);
        ASSERT_NE(clip, nullptr) << play.clip;
        jingle = jingle || play.clip == "level_finish";
        size_t start = size_t(play.time * engine::kAudioSampleRate), end = length;
        float volume = play.volume;
        // A play without a source keeps its own recorded volume and may overlap others of the same
        // clip.
        if (play.source != engine::kNoSource) {
            // A source plays until its next start, at the volume it has been turned to.
            for (size_t j = i + 1; j < plays.size() && end == length; ++j)
                if (plays[j].source == play.source) end = size_t(plays[j].time * engine::kAudioSampleRate);
            // Read once the run is over, so the last volume set applies to the whole of each play
            // from this source.
            volume = audio.Volume(play.source);
        }
        // The earlier of the next start and the clip's own end wins. A looping play skips this and
        // wraps round: 250 samples into a clip of 100 it reads sample 50.
        if (!play.loop) end = std::min(end, start + clip->SampleCount());
        const auto& samples = clip->Samples();
        float gain = engine::ChannelGain(volume);
        for (size_t at = start; at < end; ++at) mix[at] += float(samples[(at - start) % samples.size()]) * gain;
    }
    EXPECT_TRUE(jingle) << "the run reaches the finish";
    int atFullScale = 0;
    float peak = 0;
    for (float v : mix) {
        peak = std::max(peak, std::fabs(v));
        atFullScale += std::fabs(v) >= kFullScale;
    }
    EXPECT_EQ(atFullScale, 0) << "samples the mixer would clip; loudest " << peak;
    RecordProperty("peak", std::to_string(peak));
    game::GlobalValue::ResetRunState();
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelMix,
                         ::testing::Values("world1-1.replay", "world1-2.replay", "world1-3.replay", "world1-4.replay",
                                           "world1-5.replay", "world2-1.replay", "world2-2.replay", "world2-3.replay",
                                           "world2-4.replay", "world2-5.replay"));

}  // namespace
