/*
 * Checks how music, sound effects and vibration follow their stored switches, and how audio
 * sources loop. The sound manager is built with its clip set before it wakes, and playback goes to
 * a null audio device that records plays. That device's clock does not move with the runtime, so
 * tests about playing time advance both, frame by frame. For all three switches a missing key or 0
 * means on, and 1 means off.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/services/Device.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/Prefs.h"
#include "game/core/SoundManager.h"
#include "game/RegisterGame.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt.settings = settings.get();
        rt.audio = &audio;
        // Counts vibrations through the device hook, which makes a call visible without hardware.
        device.vibrate = [this] { ++vibrations; };
        rt.device = &device;
        RegisterGame(rt);
    }
    // The music clip has to be set before Awaken, because waking is what starts the level music.
    SoundManager* Make() {
        auto* o = rt.ActiveScene().CreateObject("Sound", nullptr, true);
        auto* sound = o->AddComponent<SoundManager>();
        sound->musicsGame = &music;
        rt.ActiveScene().Awaken(*o);
        return sound;
    }

    std::unique_ptr<engine::StoredSettings> settings = engine::StoredSettings::InMemory();
    engine::NullAudioDevice audio;
    engine::Device device;
    int vibrations = 0;
    engine::Runtime rt;
    // The track holds 44100 samples, one second of sound, so a few simulated seconds cover several
    // passes. The effect is a tenth of that.
    engine::AudioClip music{"world1", std::vector<int16_t>(44100, 1)};
    engine::AudioClip coin{"coin", std::vector<int16_t>(4410, 1)};
};

TEST_F(SoundManagerTest, MusicStartsLoopingAtHalfVolumeWhenMusicIsOn) {
    SoundManager* sound = Make();
    EXPECT_EQ(audio.CountPlays("world1"), 1u);
    EXPECT_TRUE(sound->musicAudio->loop);
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.5f);
}

// The level's track is far shorter than the level: it must play on after its first pass.
TEST_F(SoundManagerTest, TheLevelMusicPlaysOnPastTheEndOfItsTrack) {
    SoundManager* sound = Make();
    for (int frame = 0; frame < 4 * 60; ++frame) {  // four passes of the one-second track
        audio.Advance(1.0 / 60);
        rt.Step();
        ASSERT_TRUE(sound->musicAudio->IsPlaying()) << "frame " << frame;
    }
    ASSERT_NE(audio.LastPlay("world1"), nullptr);
    EXPECT_TRUE(audio.LastPlay("world1")->loop) << "the device loops it itself, with no gap";
}

// A source told to loop after it started (in the same frame or later) loops all the same; one that is not
// told to, or is stopped, ends.
TEST_F(SoundManagerTest, ASourceLoopsWhicheverOrderTheLoopFlagAndTheStartComeIn) {
    // Each value says when the loop flag is set relative to Play. NeverStopped sets it before
    // Play, like BeforePlay, and then stops the source after one frame.
    enum class When { BeforePlay, AfterPlay, AFrameLater, Never, NeverStopped };
    struct Case {
        const char* what;
        When loopSet;
        bool playingAfterThreePasses;
    } cases[] = {{"loop, then play", When::BeforePlay, true},
                 {"play, then loop", When::AfterPlay, true},
                 {"play, loop a frame later", When::AFrameLater, true},
                 {"no loop", When::Never, false},
                 {"loop, then stopped", When::NeverStopped, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* source = rt.ActiveScene().CreateObject("Source")->AddComponent<engine::AudioSource>();
        source->clip = &music;
        if (c.loopSet == When::BeforePlay || c.loopSet == When::NeverStopped) source->loop = true;
        source->Play();
        if (c.loopSet == When::AfterPlay) source->loop = true;
        audio.Advance(1.0 / 60);
        rt.Step();
        if (c.loopSet == When::AFrameLater) source->loop = true;
        if (c.loopSet == When::NeverStopped) source->Stop();
        // Three seconds are three passes of the track, so a source that doesn't loop has ended
        // long before the check.
        for (int frame = 0; frame < 3 * 60; ++frame) {
            audio.Advance(1.0 / 60);
            rt.Step();
        }
        EXPECT_EQ(source->IsPlaying(), c.playingAfterThreePasses);
        // Removes this case's source, with a step for the destruction to take effect, before the
        // next case creates its own.
        source->GameObject().Destroy();
        rt.Step();
    }
}

// With music off the source's volume is 0 and no clip is started, so raising the volume later has
// nothing to play.
TEST_F(SoundManagerTest, MusicOffAtLoadStartsNothingAndSilencesTheSource) {
    settings->SetInt("IsMusicSFXEnabled", 1);
    Make();
    EXPECT_EQ(audio.CountPlays("world1"), 0u);
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0);
    SoundManager::SetMusicVolume(0.5f);  // the settings screen turning music on
    EXPECT_EQ(audio.CountPlays("world1"), 0u) << "no clip starts until a PlayMusic call";
}

// One effects case: the stored switch, the volume asked for, and the plays expected from two
// calls. The expected volume is checked only when something plays.
struct SfxCase {
    int switchValue;
    float volume;
    size_t expectedPlays;
    float expectedVolume;
};

class SfxSwitch : public SoundManagerTest, public ::testing::WithParamInterface<SfxCase> {};

TEST_P(SfxSwitch, EffectsFollowTheSwitchAndTheirVolume) {
    settings->SetInt("IsSoundSFXEnabled", GetParam().switchValue);
    Make();
    SoundManager::PlaySfx(&coin, GetParam().volume);
    SoundManager::PlaySfx(&coin, GetParam().volume);
    EXPECT_EQ(audio.CountPlays("coin"), GetParam().expectedPlays) << "two calls in one frame both sound";
    if (GetParam().expectedPlays > 0) {
        EXPECT_FLOAT_EQ(audio.LastPlay("coin")->volume, GetParam().expectedVolume);
    }
}

// 0 is on, and the effect keeps the volume it was given. 1 is off, and 7 shows that another
// non-zero value counts as off too.
INSTANTIATE_TEST_SUITE_P(Cases, SfxSwitch,
                         ::testing::Values(SfxCase{0, 0.5f, 2, 0.5f}, SfxCase{0, 1.0f, 2, 1.0f}, SfxCase{1, 0.5f, 0, 0},
                                           SfxCase{1, 1.0f, 0, 0}, SfxCase{7, 1.0f, 0, 0}));

TEST_F(SoundManagerTest, AMissingClipIsSkipped) {
    Make();
    SoundManager::PlaySfx(nullptr, 0.5f);
    SoundManager::PlayMusic(nullptr);
    // The one play was made by Make, so neither null call added another.
    EXPECT_EQ(audio.Plays().size(), 1u) << "only the level music";
}

TEST_F(SoundManagerTest, PlayMusicReplacesTheTrack) {
    Make();
    engine::AudioClip other{"menu", std::vector<int16_t>(44100, 1)};
    SoundManager::PlayMusic(&other, 0.2f);
    EXPECT_EQ(audio.CountPlays("menu"), 1u);
    // The 0.2 passed to PlayMusic is ignored and the volume stays at 0.5.
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.5f) << "music takes no volume of its own";
}

TEST_F(SoundManagerTest, VibrationFollowsItsSwitch) {
    Make();
    engine::LogCapture log;
    SoundManager::PlayVibration();
    EXPECT_EQ(vibrations, 1);
    EXPECT_TRUE(log.Contains("Vibration is playing...."));
    // Set after the sound manager woke, so the switch has to be read at the time of each call.
    settings->SetInt("IsVibrationEnabled", 1);
    // Drops the line logged by the first call; otherwise the empty-log check below would fail.
    log.Clear();
    SoundManager::PlayVibration();
    EXPECT_EQ(vibrations, 1);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
