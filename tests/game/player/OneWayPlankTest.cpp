// Planks as the Tiled reader builds them, met by a ray-cast body: a plank is a floor from above only. Its
// ends never stop a body that jumps or runs into them from the side, it can be jumped up through, landed
// on, and dropped through.
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Scene.h"
#include "game/player/Controller2D.h"
#include "tests/engine/tiled/TiledTestContent.h"

#include <gtest/gtest.h>
#include "tests/Succeeded.h"

namespace game {
namespace {

constexpr float kPlankEps = 1e-3f;
const Vector2 kBody{0.75f, 1.375f};  // the player's box

class OneWayPlank : public ::testing::Test {
protected:
    void SetUp() override {
        // Ground along the bottom row (top at y 1); a plank over cells x 4..6 of row 3 (top at y 4).
        content.Write("levels/planks.tmj", tiledtest::MapOf({"............", "............", "....===.....",
                                                             "............", "............", "############"},
                                                            "solid"));
        nlohmann::json project = content.Read("project.json");
        project["scenes"].push_back({{"name", "Planks"}, {"path", "levels/planks.tmj"}});
        content.Write("project.json", project);
        tiledtest::Prepare(rt);
        LoadLevel();
    }
    void LoadLevel() {
        ASSERT_TRUE(Succeeded(rt.LoadSceneNow("Planks")));
    }

    Controller2D* Body(Vector2 bottomLeft) {
        auto* o = rt.ActiveScene().CreateObject("Body");
        o->layer = rt.content.Project().LayerIndex("Player");
        o->AddComponent<engine::BoxCollider2D>()->size = kBody;
        auto* c = o->AddComponent<Controller2D>();
        c->collisionMask = engine::LayerMask::Of(rt.content.Project().LayerIndex("Ground")) |
                           engine::LayerMask::Of(rt.content.Project().LayerIndex("Platform"));
        o->GetTransform().SetPosition(Vector3(bottomLeft.x + kBody.x / 2, bottomLeft.y + kBody.y / 2, 0));
        rt.Step();  // its Start
        return c;
    }
    static Vector2 Feet(const Controller2D& c) {
        Vector2 p = c.GetTransform().Position().XY();
        return {p.x - kBody.x / 2, p.y - kBody.y / 2};
    }

    tiledtest::ContentCopy content;
    engine::Runtime rt{content.Root()};
};

TEST_F(OneWayPlank, ItsEndIsNoWallFromEitherSide) {
    struct Case {
        const char* what;
        Vector2 start;  // feet, left of the plank or right of it
        Vector3 step;   // per frame
    } cases[] = {
        {"jumping into its left end", {2.8f, 2.9f}, {0.1f, 0.05f, 0}},
        {"falling past its left end", {2.8f, 3.6f}, {0.1f, -0.05f, 0}},
        {"running under it at head height", {2.8f, 2.8f}, {0.1f, 0, 0}},
        {"jumping into its right end", {7.4f, 2.9f}, {-0.1f, 0.05f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadLevel();
        Controller2D* body = Body(c.start);
        for (int i = 0; i < 10; ++i) {
            body->Move(c.step, false);
            EXPECT_FALSE(body->collisions.left || body->collisions.right) << "frame " << i;
        }
        EXPECT_NEAR(Feet(*body).x, c.start.x + 10 * c.step.x, kPlankEps) << "not stopped at the plank's end";
        EXPECT_NEAR(Feet(*body).y, c.start.y + 10 * c.step.y, kPlankEps);
    }
}

TEST_F(OneWayPlank, IsJumpedUpThroughLandedOnAndDroppedThrough) {
    Controller2D* body = Body({5, 1});
    // Up from the ground through the plank: nothing stops the rise.
    for (int i = 0; i < 8; ++i) body->Move(Vector3(0, 0.5f, 0), false);
    EXPECT_NEAR(Feet(*body).y, 5, kPlankEps);
    EXPECT_FALSE(body->collisions.above);
    // Down onto its top.
    for (int i = 0; i < 4; ++i) body->Move(Vector3(0, -0.4f, 0), false);
    EXPECT_NEAR(Feet(*body).y, 4, kPlankEps);
    EXPECT_TRUE(body->collisions.below);
    // Standing on it, walking along it.
    body->Move(Vector3(0.1f, -0.1f, 0), false);
    EXPECT_NEAR(Feet(*body).y, 4, kPlankEps);
    EXPECT_TRUE(body->collisions.below);
    // Down held: through it, onto the ground.
    body->Move(Vector3(0, -0.1f, 0), Vector2(0, -1), false);
    EXPECT_TRUE(body->collisions.fallingThroughPlatform);
    for (int i = 0; i < 10; ++i) body->Move(Vector3(0, -0.5f, 0), false);
    EXPECT_NEAR(Feet(*body).y, 1, kPlankEps);
    EXPECT_TRUE(body->collisions.below);
}

}  // namespace
}  // namespace game
