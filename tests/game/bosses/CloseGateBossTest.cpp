/*
 * Checks that a gate drops to the height of its trigger area once the player walks in, and that it
 * stays there. The closing takes the same number of frames at any of the tested time scales, yet
 * stands still when the scale is 0.
 */
#include "game/bosses/CloseGateBoss.h"
#include "tests/game/bosses/BossScene.h"

namespace game::test {
namespace {

struct GateCase {
    float timeScale;
};
class CloseGateBossTest : public BossScene, public ::testing::WithParamInterface<GateCase> {};

TEST_P(CloseGateBossTest, AGateThreeUnitsAwayArrivesInAboutThirtyFramesWhateverTheFrameTimeAndStays) {
    auto* area = Thing("GateArea", {10, 0}, {1, 4}, true, "Triggers");
    auto* close = area->AddComponent<CloseGateBoss>();
    auto* gate = Thing("Gate", {10, 3}, {1, 4}, false, "Ground");
    // The gate starts at depth 5 so the check after closing can show that its z ends at 0.
    gate->GetTransform().SetPosition(Vector3(10, 3, 5));
    close->TheGate = gate;
    Step(10);
    EXPECT_EQ(Pos(gate), Vector2(10, 3)) << "open until the player comes";

    rt.clock.timeScale = GetParam().timeScale;
    MoveHeroTo(10);
    int frames = 0;
    // The gate must land exactly on its goal to end the loop; the limit of 100 frames stops a gate
    // that never does.
    while (Pos(gate) != Vector2(10, 0) && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 2);
    EXPECT_FLOAT_EQ(gate->GetTransform().Position().z, 0);
    MoveHeroTo(0);
    Step(30);
    EXPECT_EQ(Pos(gate), Vector2(10, 0)) << "it never opens again";
}

INSTANTIATE_TEST_SUITE_P(TimeScales, CloseGateBossTest, ::testing::Values(GateCase{1}, GateCase{0.5f}, GateCase{2}));

TEST_F(BossScene, APausedGameHoldsAClosingGate) {
    auto* area = Thing("GateArea", {10, 0}, {1, 4}, true, "Triggers");
    auto* close = area->AddComponent<CloseGateBoss>();
    auto* gate = Thing("Gate", {10, 3}, {1, 4}, false, "Ground");
    close->TheGate = gate;
    MoveHeroTo(10);
    // Five frames are well short of the roughly thirty a full closing takes, so the pause catches
    // the gate on its way.
    Step(5);
    ASSERT_TRUE(close->IsClosing());
    Vector2 at = Pos(gate);
    rt.clock.timeScale = 0;
    Step(20);
    EXPECT_EQ(Pos(gate), at);
}

}  // namespace
}  // namespace game::test
