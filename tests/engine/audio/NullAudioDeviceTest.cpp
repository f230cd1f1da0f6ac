/*
 * Checks the audio device that makes no sound but logs each accepted play and tracks what would be
 * sounding. Time moves only when a test calls Advance, so clip ends can be checked exactly and
 * without waiting. A source must be created before it can play, and stops counting once released.
 */
#include "engine/audio/NullAudioDevice.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The samples are a constant; only the name and the length matter to these tests.
AudioClip Clip(const char* name, float seconds) {
    return AudioClip(name, std::vector<int16_t>(size_t(seconds * kAudioSampleRate), 100));
}

TEST(NullAudioDevice, RecordsEveryPlay) {
    NullAudioDevice device;
    AudioClip coin = Clip("coin", 0.3f), music = Clip("world1", 2.0f);
    device.PlayOneShot(coin, 0.8f);
    SourceId source = device.CreateSource();
    device.Advance(0.5);
    device.Play(source, music, 2.0f, true);
    device.SetMuted(true);
    // Muting does not stop the play from being logged. The record notes the muted state, and the
    // volume of -1 is clamped to 0.
    device.PlayOneShot(coin, -1.0f);

    ASSERT_EQ(device.Plays().size(), 3u);
    const PlayRecord& first = device.Plays()[0];
    EXPECT_EQ(first.clip, "coin");
    EXPECT_FLOAT_EQ(first.volume, 0.8f);
    EXPECT_FALSE(first.loop);
    EXPECT_EQ(first.source, kNoSource);
    EXPECT_FALSE(first.muted);
    const PlayRecord& second = device.Plays()[1];
    EXPECT_EQ(second.clip, "world1");
    EXPECT_FLOAT_EQ(second.volume, 1.0f) << "volumes are clamped";
    EXPECT_TRUE(second.loop);
    EXPECT_EQ(second.source, source);
    EXPECT_DOUBLE_EQ(second.time, 0.5);
    EXPECT_TRUE(device.Plays()[2].muted);
    EXPECT_FLOAT_EQ(device.Plays()[2].volume, 0.0f);
    EXPECT_EQ(device.CountPlays("coin"), 2u);
    EXPECT_EQ(device.LastPlay("coin"), &device.Plays()[2]);
    EXPECT_EQ(device.LastPlay("jump"), nullptr);
}

TEST(NullAudioDevice, PlayingFollowsClipLengthAndLoop) {
    NullAudioDevice device;
    SourceId once = device.CreateSource(), looped = device.CreateSource();
    EXPECT_NE(once, looped);
    EXPECT_FALSE(device.IsPlaying(once));
    // The clips passed here are temporaries, gone when each call returns, so the later answers
    // must not depend on them.
    device.Play(once, Clip("hit", 1.0f), 1.0f, false);
    device.Play(looped, Clip("scrape", 0.4f), 0.5f, true);
    device.PlayOneShot(Clip("coin", 0.3f), 1.0f);
    EXPECT_TRUE(device.IsPlaying(once));
    EXPECT_EQ(device.OneShotsPlaying(), 1u);

    // The 0.3 s coin is over at 0.5 s, while the 1 s hit still has half its length to go.
    device.Advance(0.5);
    EXPECT_TRUE(device.IsPlaying(once));
    EXPECT_EQ(device.OneShotsPlaying(), 0u);
    device.Advance(0.6);
    EXPECT_FALSE(device.IsPlaying(once)) << "a 1 s clip has ended after 1.1 s";
    EXPECT_TRUE(device.IsPlaying(looped)) << "a loop plays on";
    EXPECT_EQ(device.Playing(looped), "scrape");
    device.Advance(100.0);
    EXPECT_TRUE(device.IsPlaying(looped));

    device.SetVolume(looped, 0.25f);
    EXPECT_FLOAT_EQ(device.Volume(looped), 0.25f);
    device.Stop(looped);
    EXPECT_FALSE(device.IsPlaying(looped));
    EXPECT_EQ(device.Playing(looped), "");

    // The clock stands at 101.1 s, so this play ends at 102.1 s and is still on at 102.0 s.
    device.Play(once, Clip("hit", 1.0f), 1.0f, false);  // replays from the current time
    device.Advance(0.9);
    EXPECT_TRUE(device.IsPlaying(once));
}

TEST(NullAudioDevice, ReleasedAndUnknownSourcesDoNothing) {
    NullAudioDevice device;
    SourceId source = device.CreateSource();
    device.Play(source, Clip("music", 1.0f), 1.0f, true);
    device.ReleaseSource(source);
    EXPECT_FALSE(device.IsPlaying(source));
    device.Play(source, Clip("music", 1.0f), 1.0f, true);
    device.Play(12345, Clip("music", 1.0f), 1.0f, true);
    device.SetVolume(12345, 1.0f);
    device.Stop(kNoSource);
    EXPECT_FALSE(device.IsPlaying(source));
    // Only the play made before the release was logged; those on the released and unknown ids left
    // no record.
    EXPECT_EQ(device.Plays().size(), 1u);
    EXPECT_NE(device.CreateSource(), source) << "ids are not given out again";
}

TEST(NullAudioDevice, AnEmptyLoopDoesNotPlay) {
    NullAudioDevice device;
    SourceId source = device.CreateSource();
    // A clip without samples has no length to repeat, so asking for a loop must not leave the
    // source playing for ever.
    device.Play(source, AudioClip(), 1.0f, true);
    EXPECT_FALSE(device.IsPlaying(source));
}

}  // namespace
}  // namespace engine
