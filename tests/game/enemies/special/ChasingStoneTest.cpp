/*
 * Checks that a stone picks its direction toward the player once, at start-up, and then keeps to
 * it at a speed drawn between two bounds. The player is put in place before the stone is made,
 * because its position in that first frame decides the direction.
 */
#include "game/enemies/special/ChasingStone.h"
#include "tests/game/enemies/special/SpecialScene.h"

namespace game::test {
namespace {

struct StoneCase {
    Vector2 start;
    float rotation;
    Vector2 direction;
    Vector2 perSecond;  // at speed 2.5
};

class ChasingStoneTest : public SpecialScene, public ::testing::WithParamInterface<StoneCase> {
protected:
    ChasingStone* Stone(Vector2 at, float rotation = 0) {
        auto* o = SceneRef().CreateObject("Stone");
        o->GetTransform().SetPosition(Vector3(at.x, at.y, 0));
        o->GetTransform().SetRotation(rotation);
        return o->AddComponent<ChasingStone>();
    }
};

TEST_P(ChasingStoneTest, ItSetsOffTowardThePlayerAndNeverReAims) {
    const auto& c = GetParam();
    MoveHeroTo(10);
    Step();
    auto* stone = Stone(c.start, c.rotation);
    // Equal bounds fix the speed, so the distance covered in one second can be given exactly.
    stone->speedMin = stone->speedMax = 2.5f;
    Step();
    EXPECT_NEAR(stone->direction.x, c.direction.x, 1e-5f);
    EXPECT_NEAR(stone->direction.y, c.direction.y, 1e-5f);
    // The player jumps to the other side; a stone that aimed again would change course.
    MoveHeroTo(-10);
    Vector2 from = Pos(&stone->GameObject());
    Step(60);
    Vector2 moved = Pos(&stone->GameObject()) - from;
    EXPECT_NEAR(moved.x, c.perSecond.x, 1e-3f);
    EXPECT_NEAR(moved.y, c.perSecond.y, 1e-3f);
}

// From (13, 4) to the player at (10, 0) is (-3, -4), of length 5, so the direction is (-0.6, -0.8)
// and the movement at 2.5 is (-1.5, -2). The stone moves along its own axes, so a rotation of 90
// degrees turns that into (2, -1.5).
INSTANTIATE_TEST_SUITE_P(Starts, ChasingStoneTest,
                         ::testing::Values(StoneCase{{13, 4}, 0, {-0.6f, -0.8f}, {-1.5f, -2}},
                                           StoneCase{{10, 0}, 0, {0, 0}, {0, 0}},              // on the player
                                           StoneCase{{10, 0.000005f}, 0, {0, 0}, {0, 0}},      // within 1e-5
                                           StoneCase{{13, 4}, 90, {-0.6f, -0.8f}, {2, -1.5f}}));  // its own axes

TEST_F(ChasingStoneTest, TheSpeedIsPickedWithinItsBounds) {
    // The speed is random, so one stone would prove little; twenty are drawn against the default
    // bounds.
    for (int i = 0; i < 20; ++i) {
        auto* stone = Stone({0, 5});
        Step();
        EXPECT_GE(stone->Speed(), 2);
        EXPECT_LE(stone->Speed(), 3);
    }
}

}  // namespace
}  // namespace game::test
