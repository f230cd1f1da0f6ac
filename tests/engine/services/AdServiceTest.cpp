/*
 * Follows simulated advertisements from loading through showing to closing, and checks the option
 * text that configures them. Load returns at once and its outcome comes later on a worker thread,
 * so the tests call WaitIdle before they look at results. Once an advertisement is on screen its
 * time moves by Advance, which lets lengths and countdowns be tested without sleeping.
 */
#include "engine/services/AdService.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

using engine::AdEvent;
using engine::AdEventType;
using engine::AdFormat;
using engine::AdService;
using engine::AdSettings;

namespace {

// What an advertisement reported, and on which thread.
struct Heard {
    // Guards both lists while reports come in from other threads. The tests read them without the
    // lock, which works because they call WaitIdle first.
    std::mutex mutex;
    std::vector<AdEventType> types;
    std::vector<std::thread::id> threads;
    engine::AdListener Listener() {
        // Captures a bare pointer to this Heard, so the reports must have ended before it goes out
        // of scope.
        return [this](const AdEvent& e) {
            std::lock_guard lock(mutex);
            types.push_back(e.type);
            threads.push_back(std::this_thread::get_id());
        };
    }
};

// The latency is short enough for quick tests, but not zero, so that a check right after Load can
// still find the advertisement loading.
AdSettings Quick() {
    AdSettings s;
    s.latency = 0.02;
    s.rewardedLength = 3;
    s.interstitialLength = 2;
    return s;
}

TEST(AdService, LoadsAfterTheLatencyOnAWorkerThread) {
    AdService ads(Quick());
    Heard heard;
    auto ad = ads.Load(AdFormat::Rewarded, "test/rewarded", heard.Listener());
    EXPECT_FALSE(ad->IsLoaded()) << "not before the latency";
    ads.WaitIdle();
    EXPECT_TRUE(ad->IsLoaded());
    ASSERT_EQ(heard.types, std::vector<AdEventType>{AdEventType::Loaded});
    EXPECT_NE(heard.threads[0], std::this_thread::get_id());
}

TEST(AdService, FillRateEmptyUnitAndOffFailTheLoad) {
    struct Case {
        double fill;
        bool enabled;
        const char* unit;
        const char* error;
    };
    // Each case spoils one thing and leaves the other two in order, so the message shows which
    // check refused the load.
    for (const Case& c : {Case{0, true, "test/banner", "No fill."}, Case{1, true, "", "Invalid unit identifier."},
                          Case{1, false, "test/banner", "Advertising is switched off."}}) {
        AdSettings s = Quick();
        s.fillRate = c.fill;
        s.enabled = c.enabled;
        AdService ads(s);
        std::string error;
        auto ad = ads.Load(AdFormat::Banner, c.unit, [&](const AdEvent& e) {
            // Other events leave the text empty, so a load that wrongly succeeds fails the
            // comparison below.
            if (e.type == AdEventType::FailedToLoad) error = e.message;
        });
        ads.WaitIdle();
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(ad->GetState(), engine::Ad::State::Failed);
    }
}

TEST(AdService, AFillRateOfHalfFillsAboutHalf) {
    AdSettings s = Quick();
    // With no latency the 400 loads add no waiting time.
    s.latency = 0;
    s.fillRate = 0.5;
    AdService ads(s, 3);
    std::vector<std::shared_ptr<engine::Ad>> made;
    for (int i = 0; i < 400; ++i) made.push_back(ads.Load(AdFormat::Interstitial, "test/interstitial", {}));
    ads.WaitIdle();
    int filled = 0;
    for (auto& ad : made) filled += ad->IsLoaded();
    // The expected number is 200 of 400 with a standard deviation of 10, so these bounds lie five
    // deviations away on either side.
    EXPECT_GT(filled, 150);
    EXPECT_LT(filled, 250);
}

TEST(AdService, ARewardedAdvertisementPaysOnlyOnceItHasRunItsLength) {
    AdService ads(Quick());
    Heard heard;
    auto ad = ads.Load(AdFormat::Rewarded, "test/rewarded", heard.Listener());
    ads.WaitIdle();
    ASSERT_TRUE(ads.Show(ad));
    EXPECT_TRUE(ads.Covers());
    EXPECT_TRUE(ads.CanClose()) << "a rewarded one may be closed early";
    // The length is 3 seconds: 2.9 falls short of it, and 0.2 more makes 3.1 and earns the reward.
    ads.Advance(2.9);
    EXPECT_FALSE(ads.RewardEarned());
    ads.Advance(0.2);
    EXPECT_TRUE(ads.RewardEarned());
    ads.Advance(5);  // pays once
    ASSERT_TRUE(ads.CloseShowing());
    ads.WaitIdle();
    // The whole list is compared, so an event out of order or a second reward from the five extra
    // seconds would fail here.
    EXPECT_EQ(heard.types, (std::vector<AdEventType>{AdEventType::Loaded, AdEventType::Opening, AdEventType::Impression,
                                                     AdEventType::Paid, AdEventType::EarnedReward, AdEventType::Closed}));
    EXPECT_FALSE(ads.Covers());
    EXPECT_FALSE(ad->IsLoaded()) << "an advertisement shows once";
}

TEST(AdService, ShowingFailsWhenNotLoadedOrAnotherIsOnScreen) {
    AdService ads(Quick());
    Heard first, second;
    auto a = ads.Load(AdFormat::Interstitial, "test/interstitial", first.Listener());
    auto early = ads.Load(AdFormat::Interstitial, "test/interstitial", second.Listener());
    EXPECT_FALSE(ads.Show(early)) << "still loading";
    ads.WaitIdle();
    ASSERT_TRUE(ads.Show(a));
    // By now this one has loaded too, so the refusal can only come from the other advertisement on
    // screen.
    EXPECT_FALSE(ads.Show(early)) << "another is on screen";
    EXPECT_FALSE(ads.CloseShowing()) << "an interstitial waits out its countdown";
    // Exactly the interstitial length set in Quick, so closing has to be allowed at the limit and
    // not just past it.
    ads.Advance(2);
    EXPECT_TRUE(ads.CloseShowing());
    ads.WaitIdle();
    int failures = 0;
    for (auto t : second.types) failures += t == AdEventType::FailedToShow;
    // One for each refused Show, reported to the listener of the refused advertisement and not to
    // that of the one on screen.
    EXPECT_EQ(failures, 2);
}

TEST(AdService, ADestroyedAdvertisementStillLoadingNeverReports) {
    AdService ads(Quick());
    Heard heard;
    auto ad = ads.Load(AdFormat::Banner, "test/banner", heard.Listener());
    ads.Destroy(ad);
    // Gives a late report the time to arrive, so the empty list means more than that it was read
    // too early.
    ads.WaitIdle();
    EXPECT_TRUE(heard.types.empty());
    EXPECT_EQ(ads.VisibleBanner(), nullptr);
}

TEST(AdOption, ReadsOffAndKeyValuePairsAndRejectsTheRest) {
    struct Case {
        const char* text;
        bool ok;
        bool enabled;
        double fill, latency;
    };
    // Refused rows expect the defaults 1 and 0.5, so a bad value must not reach the settings. The
    // nan row matters because nan compares false with both ends of a range. A trailing comma is
    // accepted, and a key left out keeps its default.
    const Case cases[] = {
        {"off", true, false, 1, 0.5},
        {"fill=0,latency=0.2", true, true, 0, 0.2},
        {"fill=0.25", true, true, 0.25, 0.5},
        {"fill=2", false, true, 1, 0.5},
        {"latency=-1", false, true, 1, 0.5},
        {"fill", false, true, 1, 0.5},
        {"speed=3", false, true, 1, 0.5},
        {"fill=nan", false, true, 1, 0.5},
        {"fill=0.5,", true, true, 0.5, 0.5},
    };
    for (const auto& c : cases) {
        AdSettings s;
        std::string error = engine::ApplyAdOption(c.text, s);
        EXPECT_EQ(error.empty(), c.ok) << c.text << ": " << error;
        EXPECT_EQ(s.enabled, c.enabled) << c.text;
        EXPECT_DOUBLE_EQ(s.fillRate, c.fill) << c.text;
        EXPECT_DOUBLE_EQ(s.latency, c.latency) << c.text;
    }
}

}  // namespace
