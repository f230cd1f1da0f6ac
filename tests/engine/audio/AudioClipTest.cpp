/*
 * Checks when a deferred clip runs the function that makes its samples, and how often. A shared
 * counter goes up with each making, so the tests can tell a cached answer from a new one, both
 * after a release and when two threads ask together.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace engine {
namespace {

// The function keeps a reference to `made`, so the counter must outlive the clip and its copies.
AudioClip Counted(std::atomic<int>& made) {
    return AudioClip::Deferred("song", [&made] {
        ++made;
        std::vector<int16_t> samples(1000);
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(i);
        return AudioClip("song", std::move(samples));
    }, 1000);
}

TEST(AudioClip, ASynthesisedClipLetsItsSamplesGoAndMakesThemAgain) {
    std::atomic<int> made{0};
    AudioClip clip = Counted(made);
    EXPECT_EQ(clip.SampleCount(), 1000u);
    EXPECT_FALSE(clip.Made()) << "the length is known without making the samples";
    auto held = clip.SharedSamples();
    clip.ReleaseSamples();
    EXPECT_FALSE(clip.Made());
    EXPECT_EQ(held->at(999), 999) << "a holder keeps its samples";
    EXPECT_EQ(clip.Samples(), *held) << "made again, the same";
    EXPECT_EQ(made.load(), 2);

    AudioClip given("given", std::vector<int16_t>(10, 7));
    given.ReleaseSamples();
    EXPECT_TRUE(given.Made()) << "given samples cannot be made again, so they stay";
}

TEST(AudioClip, ThreadsAskingAtOnceMakeTheSamplesOnce) {
    std::atomic<int> made{0};
    AudioClip clip = Counted(made);
    // The thread asks through a copy of the clip, so a count of 1 also shows that copies share one
    // set of samples.
    std::thread worker([copy = clip] { (void)copy.SharedSamples(); });
    const auto& samples = clip.Samples();
    worker.join();
    EXPECT_EQ(samples.size(), 1000u);
    EXPECT_EQ(made.load(), 1);
}

}  // namespace
}  // namespace engine
