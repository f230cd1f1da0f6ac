// The skip-level button of World 1-1's game-over screen over the advertising stand-in: the rewarded
// advertisement opens the next level only when it was watched to the end.
#include "tests/game/ui/LevelInterfaceFixture.h"

#include "game/ads/AdController.h"

namespace uiscreens {
namespace {

class SkipLevelFlow : public LevelFixture {
protected:
    void Start() {
        engine::AdSettings s;
        s.latency = 0;
        adSettings = s;
        Load();
        Settle();
        ASSERT_GT(StepUntil([&] { return Visible("GUI"); }, 200), 0);
        Level().KillPlayer();
        // The interstitial of the game over comes first; the player closes it once its countdown ran.
        ASSERT_GT(StepUntil([&] { return ads->Showing() != nullptr; }, 200), 0);
        ads->Advance(ads->Settings().interstitialLength);
        ASSERT_TRUE(ads->CloseShowing());
        ASSERT_GT(StepUntil([&] { return rt->clock.timeScale == 0; }, 300), 0);
        Settle();
    }
    void Settle() {
        for (int i = 0; i < 4; ++i) {
            ads->WaitIdle();
            Frame();
        }
    }
    int LevelsOpen() { return settings->GetInt("1", 1); }
};

TEST_F(SkipLevelFlow, WatchingToTheEndOpensTheNextLevel) {
    Start();
    Tap("Gameover/Panel/Buttons/Skip");
    ASSERT_NE(ads->Showing(), nullptr) << "the rewarded advertisement covers the game-over screen";
    EXPECT_EQ(ads->Showing()->Format(), engine::AdFormat::Rewarded);
    for (int i = 0; i < 5 * 60; ++i) ads->Advance(1.0 / 60);
    Settle();
    ASSERT_TRUE(ads->CloseShowing());
    Settle();
    EXPECT_EQ(LevelsOpen(), 2);
}

TEST_F(SkipLevelFlow, ClosingEarlyOpensNothing) {
    Start();
    Tap("Gameover/Panel/Buttons/Skip");
    ASSERT_NE(ads->Showing(), nullptr);
    ads->Advance(1);
    ASSERT_TRUE(ads->CloseShowing());
    Settle();
    EXPECT_EQ(LevelsOpen(), 1);
    EXPECT_FALSE(game::AdController::instance->rewardEarned);
}

}  // namespace
}  // namespace uiscreens
