// The gift on World 1-2's brick: hidden while no rewarded advertisement is ready; touched by the player it
// plays one for a random prize and goes away.
#include "tests/game/ui/LevelInterfaceFixture.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ads/AdController.h"
#include "game/ads/NonGUIRewardedVideoAds.h"
#include "game/player/Player.h"

namespace uiscreens {
namespace {

class GiftTest : public LevelFixture {
protected:
    // `fill` is the share of advertisement loads that succeed: 0 leaves no rewarded advertisement
    // ready, 1 fills every request. The settings are assigned before Load so that the scene comes
    // up with them.
    void Start(double fill) {
        engine::AdSettings s;
        s.latency = 0;
        s.fillRate = fill;
        adSettings = s;
        Load(false, 1280, 720, "World 1-2");
        // Each round waits for the advertising worker and then runs a frame, in which the main
        // thread can act on what the worker raised.
        for (int i = 0; i < 4; ++i) {
            ads->WaitIdle();
            Frame();
        }
        gift = rt->ActiveScene().FindObjectOfType<game::NonGUIRewardedVideoAds>();
        ASSERT_NE(gift, nullptr);
    }
    bool Shown() const { return gift->GetComponent<engine::SpriteRenderer>()->Enabled(); }
    game::NonGUIRewardedVideoAds* gift = nullptr;
};

TEST_F(GiftTest, HiddenWhileNoRewardedAdvertisementIsReady) {
    Start(0);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(gift->GetComponent<engine::BoxCollider2D>()->Enabled()) << "nothing to run into either";
}

TEST_F(GiftTest, RunningIntoItPlaysARewardedAdvertisementForARandomGift) {
    Start(1);
    ASSERT_TRUE(Shown());
    // The level has to be running, with its GUI on screen, before the player is moved onto the
    // gift.
    ASSERT_GT(StepUntil([&] { return Visible("GUI"); }, 200), 0);
    auto* player = rt->ActiveScene().FindObjectOfType<game::Player>();
    player->GetTransform().SetPosition(gift->GetTransform().Position());
    // The result must exceed 50, so an advertisement that opens at the touch itself fails here, as
    // does one that has not come within 120 steps.
    ASSERT_GT(StepUntil([&] { return ads->Showing() != nullptr; }, 120), 50) << "after its one-second wait";
    EXPECT_EQ(ads->Showing()->Format(), engine::AdFormat::Rewarded);
    EXPECT_EQ(game::AdController::instance->rewardedIndex, 1);
    EXPECT_FALSE(gift->GameObject().ActiveSelf()) << "the gift is gone";
}

}  // namespace
}  // namespace uiscreens
