#include "game/player/RayCastCheckCollision.h"

#include "tests/game/player/MoverScene.h"

namespace game::test {
namespace {

class RayCastCheckCollisionTest : public MoverScene {
protected:
    RayCastCheckCollision* Probe(Vector2 at) {
        auto* o = SceneRef().CreateObject("Probe");
        o->layer = kMoverLayer;
        o->GetTransform().SetPosition(Vector3(at.x, at.y, 0));
        auto* probe = o->AddComponent<RayCastCheckCollision>();
        probe->CollisionMask = engine::LayerMask::Of(kMoverGroundLayer);
        return probe;
    }
};

TEST_F(RayCastCheckCollisionTest, WithoutARaycastPointItProbesFromItsOwnPosition) {
    Box({-2, -2.5f}, {4, 1});   // ground top at -2, only left of x = 0
    Box({0.8f, 0.5f}, {0.2f, 2}); // a wall 0.7 to the right
    auto* probe = Probe({0, 0});
    Step();  // Start probes once
    EXPECT_EQ(probe->RaycastPoint, &probe->GameObject());
    EXPECT_FALSE(probe->State.isCollidingLeft);
    EXPECT_TRUE(probe->State.isCollidingRight);
    EXPECT_TRUE(probe->State.isCollidingBottomLeft);   // from x = -0.3, down 2 to y = -2.1
    EXPECT_FALSE(probe->State.isCollidingBottomRight);  // from x = 0.3: no ground there
}

TEST_F(RayCastCheckCollisionTest, RewritesEveryFlagEachFrameFromTheRaycastPoint) {
    Box({-0.5f, 0.2f}, {0.4f, 1});  // a wall 0.3 left of the origin
    auto* probe = Probe({0, 0});
    auto* point = SceneRef().CreateObject("Point");
    point->GetTransform().SetPosition(Vector3(5, 0, 0));
    Step();
    EXPECT_TRUE(probe->State.isCollidingLeft);
    probe->RaycastPoint = point;
    Step();
    EXPECT_FALSE(probe->State.isCollidingLeft);
    probe->rayLengthLeft = 10;  // reaches back to the wall at x = -0.3
    Step();
    EXPECT_TRUE(probe->State.isCollidingLeft);
}

}  // namespace
}  // namespace game::test
