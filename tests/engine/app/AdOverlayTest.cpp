/*
 * Checks how the advertisement overlay turns input and passing time into closing an advertisement
 * or showing a countdown. Each test loads and shows one through the service, then runs frames that
 * begin input, apply events and update the overlay. The service says whether something is still
 * showing, and the overlay supplies the countdown text and the place of the close button.
 */
#include "engine/app/AdOverlay.h"
#include "engine/input/InputState.h"
#include "engine/services/AdService.h"

#include <gtest/gtest.h>

using engine::AdFormat;
using engine::AdOverlay;
using engine::AdService;
using engine::InputState;
using engine::Key;

namespace {

constexpr engine::Vector2 Screen{1280, 720};

class AdOverlayTest : public ::testing::Test {
protected:
    // Also called directly by a test that needs a new service for each of its cases. With no
    // latency and a length of one second, the countdown is over after about 60 frames.
    void SetUp() {
        engine::AdSettings s;
        s.latency = 0;
        s.rewardedLength = 1;
        s.interstitialLength = 1;
        ads = std::make_unique<AdService>(s);
    }
    // Loading may still be under way when Load returns, so WaitIdle has to come before Show.
    void ShowLoaded(AdFormat format) {
        ad = ads->Load(format, "test/x", {});
        ads->WaitIdle();
        ASSERT_TRUE(ads->Show(ad));
    }
    // Events go in after BeginFrame and before Update, so that a press counts as new in the very
    // frame the overlay looks at.
    template <class F> void Frame(F&& events) {
        input.BeginFrame();
        events();
        overlay.Update(*ads, input, Screen, 1.0 / 60);
    }
    void Frame() { Frame([] {}); }

    std::unique_ptr<AdService> ads;
    std::shared_ptr<engine::Ad> ad;
    InputState input;
    AdOverlay overlay;
};

TEST_F(AdOverlayTest, KeysClickTouchAndPadEachCloseARewardedAdvertisement) {
    auto close = AdOverlay::LayoutFor(Screen).close;
    // The middle of the button is taken from the layout, so the test follows the button if the
    // layout moves it.
    engine::Vector2 onClose{close.x + close.width / 2, close.y + close.height / 2};
    struct Case {
        const char* name;
        std::function<void(InputState&)> press;
    };
    const Case cases[] = {
        {"Escape", [](InputState& in) { in.SetKey(Key::Escape, true); }},
        {"Return", [](InputState& in) { in.SetKey(Key::Return, true); }},
        {"click", [&](InputState& in) { in.PointerDown(engine::MousePointerId, onClose); }},
        {"touch", [&](InputState& in) { in.PointerDown(engine::FirstFingerPointerId, onClose); }},
        {"pad East", [](InputState& in) { in.SetGamepadButton(0, engine::GamepadButton::East, true); }},
    };
    for (const auto& c : cases) {
        SetUp();
        // Clears keys and pointers that the previous case left pressed. This also drops the
        // gamepad, so it is connected again.
        input = InputState();
        input.ConnectGamepad(0);
        ShowLoaded(AdFormat::Rewarded);
        // A frame without a press shows that the advertisement stays open by itself, so the press
        // in the next frame must be what closes it.
        Frame();
        ASSERT_NE(ads->Showing(), nullptr);
        Frame([&] { c.press(input); });
        EXPECT_EQ(ads->Showing(), nullptr) << c.name;
    }
}

TEST_F(AdOverlayTest, ATapAwayFromTheCloseButtonDoesNotClose) {
    ShowLoaded(AdFormat::Rewarded);
    Frame([&] { input.PointerDown(engine::MousePointerId, {640, 360}); });
    EXPECT_NE(ads->Showing(), nullptr);
}

TEST_F(AdOverlayTest, TheCountdownRunsWithTheFramesAndThenTheInterstitialCloses) {
    ShowLoaded(AdFormat::Interstitial);
    Frame();
    EXPECT_EQ(AdOverlay::CountdownText(*ads), "Close in 1");
    // Two frames in, an interstitial ignores the key. A rewarded one, in the test above, closes
    // just as early.
    Frame([&] { input.SetKey(Key::Escape, true); });
    EXPECT_NE(ads->Showing(), nullptr) << "not yet";
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(AdOverlay::CountdownText(*ads), "");
    // The key is still held from the early attempt, so it is released first to make the next press
    // a new one.
    Frame([&] { input.SetKey(Key::Escape, false); });
    Frame([&] { input.SetKey(Key::Escape, true); });
    EXPECT_EQ(ads->Showing(), nullptr);
}

TEST_F(AdOverlayTest, ARewardedCountdownEndsInReward) {
    ShowLoaded(AdFormat::Rewarded);
    Frame();
    EXPECT_EQ(AdOverlay::CountdownText(*ads), "Reward in 1");
    // With the frame before, 62 frames make 1.03 s, just past the one-second length.
    for (int i = 0; i < 61; ++i) Frame();
    EXPECT_EQ(AdOverlay::CountdownText(*ads), "Reward earned");
}

}  // namespace
