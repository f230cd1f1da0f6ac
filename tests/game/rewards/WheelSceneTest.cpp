// The fortune wheel scene from content, reached from the menu: spun by keys and by a tap, paid into the
// stored coins, closed back to the menu; pictures mid-spin and after a win. Set SKIPJACK_SCREENSHOT_DIR to
// keep them (docs/screenshots/wheel-*.png).
#include "tests/game/rewards/RewardsFixture.h"

#include "game/rewards/PointerBehavior.h"
#include "game/rewards/SceneButton.h"
#include "game/rewards/Sector.h"
#include "game/rewards/TextMesh.h"

namespace rewards {
namespace {

using WheelScene = RewardsFixture;

TEST_F(WheelScene, EnterSpinsOnceThePayoutLandsInTheCoinsAndEscapeGoesBackToTheMenu) {
    Load();
    DismissWelcome();
    game::WheelController* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->sectorsCount, 16);
    EXPECT_EQ(rt->ActiveScene().Name(), "FortuneWheel");
    int before = game::GlobalValue::SavedCoins(*rt);
    Key(engine::Key::Return);
    EXPECT_TRUE(wheel->IsSpinning());
    EXPECT_EQ(game::Prefs(*rt).GetInt("IsClampRequest", 0), 1);
    SpinToEnd();
    ASSERT_FALSE(wheel->IsSpinning());
    auto* pointer = InWheelScene("Wheel/Pointer")->GetComponent<game::PointerBehavior>();
    EXPECT_GE(pointer->HitCount(), 16 * 3) << "the pointer strikes a peg for every wedge that passes it";
    EXPECT_EQ(InWheelScene("Wheel/Pointer")->GetTransform().LocalRotation(), 0) << "at rest again";
    ASSERT_NE(wheel->WinSector, nullptr);
    int won = wheel->WinSector->Coins();
    EXPECT_EQ(wheel->wonCoins->text, std::to_string(won));
    EXPECT_EQ(game::GlobalValue::SavedCoins(*rt), before + won);
    Frame();
    EXPECT_EQ(InWheelScene("Interface/Stats/Coins/Value")->GetComponent<engine::Text>()->text,
              std::to_string(before + won));

    Key(engine::Key::Space);
    EXPECT_FALSE(wheel->IsSpinning()) << "one spin per visit";
    EXPECT_EQ(game::GlobalValue::SavedCoins(*rt), before + won);

    Key(engine::Key::Escape);
    EXPECT_GT(StepUntil([this] { return rt->ActiveScene().Name() == "MainMenu"; }, 60), 0);
    EXPECT_EQ(game::MainMenuHomeScene::isAlreadyDailyRewardShown, 1) << "no welcome panel on the way back";
}

TEST_F(WheelScene, ATapOnTheHubSpinsAndTheBackButtonCloses) {
    Load();
    DismissWelcome();
    game::WheelController* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    engine::Vector2 hub = ScreenOf("Wheel/Spin");
    Frame([&] { input.PointerDown(engine::MousePointerId, hub); });
    Frame([&] { input.PointerUp(engine::MousePointerId, hub); });
    EXPECT_TRUE(wheel->IsSpinning());
    SpinToEnd();
    engine::Vector2 back = ScreenOf("Close");
    Frame([&] { input.PointerDown(engine::MousePointerId, back); });
    Frame([&] { input.PointerUp(engine::MousePointerId, back); });
    EXPECT_GT(StepUntil([this] { return rt->ActiveScene().Name() == "MainMenu"; }, 60), 0);
}

TEST_F(WheelScene, PicturesMidSpinAndAfterAWin) {
    Load(menuhome::Morning, true);
    DismissWelcome();
    game::WheelController* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    wheel->simulate = true;
    wheel->simPos = 0;  // the big win
    Seconds(0.5f);
    DrawFrame();
    Save("wheel-rest");
    Key(engine::Key::Return);
    Seconds(1.2f);
    DrawFrame();
    Save("wheel-spinning");
    float turning = std::abs(wheel->angleSpeed);
    EXPECT_GT(turning, 1) << "mid-spin the reel turns degrees a frame";
    SpinToEnd();
    Seconds(2);  // the win text pulses once a second: drawn at its brightest
    DrawFrame();
    Save("wheel-win");
    EXPECT_EQ(wheel->WinSector, wheel->sectors[0]);
    EXPECT_EQ(wheel->sectors[0]->Text->text, "1,000 COINS");
    EXPECT_EQ(wheel->wonCoins->text, "1000");

    // The win display goes with a cancel, and the winning text gets its own look back.
    game::TextMesh* text = wheel->sectors[0]->Text;
    EXPECT_NE(wheel->winDisplay.Get(), nullptr);
    EXPECT_NE(text->color.b, 1) << "gold while it wins";
    wheel->CancelSpin();
    Frame();
    EXPECT_EQ(wheel->winDisplay.Get(), nullptr);
    EXPECT_EQ(text->color.b, 1);
    EXPECT_EQ(text->color.a, 1);
}

}  // namespace
}  // namespace rewards
