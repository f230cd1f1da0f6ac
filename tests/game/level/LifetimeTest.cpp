/*
 * Checks how long spawned level objects live and where follower objects end up. Spawned objects
 * come from a JSON template that Spawn() registers and instantiates in the active scene, so
 * LoadLevel() has to run first. The tests then step a fixed number of frames and read the object
 * through a Ref, which turns false once the object is destroyed. Follower tests put their objects
 * in the level document instead, move or destroy the target, and compare positions.
 */
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "game/level/BlockDestroyEffect.h"
#include "game/level/FollowObject.h"
#include "game/level/SpawnItem.h"
#include "tests/game/level/LevelObjectScene.h"

namespace game::test {
namespace {

using Json = nlohmann::json;

class LifetimeTest : public LevelObjectScene {
protected:
    /// A live copy of a template made from `root`, at `position`.
    Ref<SceneObject> Spawn(const char* path, const char* root, Vector3 position = {30, 5, 0}) {
        const Template* t = rt.content.AddTemplate(path, Json::parse(root));
        auto copy = engine::SceneLoader::Instantiate(Scene(), *t, position, 0);
        // EXPECT_TRUE rather than ASSERT_TRUE, because gtest's ASSERT macros return without a
        // value and this function has to return one. A failed copy is reported here and comes back
        // as null.
        EXPECT_TRUE(copy) << copy.Error();
        return copy.ValueOr(nullptr);
    }
    static constexpr float kDt = engine::Clock::FixedStep;
};

// Frames last 1/60 s, so 28 frames are 0.47 s and 32 are 0.53 s. That brackets the 0.5 s limit
// without relying on the exact frame of removal.
TEST_F(LifetimeTest, AutoDestroyRemovesTheObjectAfterItsTime) {
    LoadLevel();
    Ref<SceneObject> fx = Spawn("templates/Fx", R"({"name": "Fx", "components": [
        {"type": "AutoDestroy", "destroyAfterTime": 0.5}]})");
    Step(28);
    EXPECT_TRUE(fx) << "still there at 0.47 s";
    Step(4);
    EXPECT_FALSE(fx) << "gone at 0.53 s";
}

TEST_F(LifetimeTest, AutoDestroyDefaultsToThreeSeconds) {
    LoadLevel();
    Ref<SceneObject> fx = Spawn("templates/Fx", R"({"name": "Fx", "components": [{"type": "AutoDestroy"}]})");
    // 178 frames are 2.97 s and 182 are 3.03 s, either side of the default.
    Step(178);
    EXPECT_TRUE(fx);
    Step(4);
    EXPECT_FALSE(fx);
}

// Equal minForce and maxForce leave one possible launch velocity, so it can be compared exactly.
TEST_F(LifetimeTest, APoppedItemFliesAtItsForceAndGoesAfterItsTime) {
    LoadLevel();
    Ref<SceneObject> item = Spawn("templates/Item", R"({"name": "Item", "components": [
        {"type": "Body", "gravityScale": 0},
        {"type": "SpawnItem", "timeToLive": 1, "minForce": [2, 5], "maxForce": [2, 5]}]})");
    Step();
    EXPECT_EQ(item->GetComponent<engine::Body>()->Velocity(), Vector2(2, 5));
    Step(10);
    // Eleven frames have run by now, so x should be 30 + 2 * 11 / 60, about 30.37.
    EXPECT_NEAR(item->GetTransform().Position().x, 30 + 2 * 11 * kDt, 0.05f);
    Step(50);
    EXPECT_FALSE(item) << "destroyed after timeToLive";
}

TEST_F(LifetimeTest, APoppedCoinCanBeCollectedBeforeItGoes) {
    LoadLevel();
    // Zero force and no gravity hold the coin at (10, 0.5), inside the player's box once the feet
    // are at (10, 0).
    Ref<SceneObject> item = Spawn("templates/Item", R"({"name": "Item", "components": [
        {"type": "Body", "gravityScale": 0},
        {"type": "BoxCollider2D", "isTrigger": true, "size": [0.5, 0.5]},
        {"type": "Coin"}, {"type": "SpawnItem", "minForce": [0, 0], "maxForce": [0, 0]}]})", {10, 0.5f, 0});
    int coins = gm->Coin;
    PutPlayer({10, 0});
    Step(2);
    EXPECT_EQ(gm->Coin, coins + 1);
    EXPECT_FALSE(item->ActiveSelf());
}

TEST_F(LifetimeTest, ADebrisPieceFliesClearThenCollidesThenFadesAway) {
    LoadLevel();
    Ref<SceneObject> piece = Spawn("templates/Piece", R"({"name": "Piece", "components": [
        {"type": "Body", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [0.5, 0.5]},
        {"type": "SpriteRenderer", "color": [1, 0.5, 0.25, 1]},
        {"type": "BlockDestroyEffect", "forceMin": [-3, 4], "forceMax": [-3, 4], "timeToLive": 0.5}]})");
    auto* col = piece->GetComponent<engine::BoxCollider2D>();
    auto* rend = piece->GetComponent<engine::SpriteRenderer>();
    Step();
    EXPECT_FALSE(col->Enabled()) << "no collisions while it flies clear of the block";
    EXPECT_EQ(piece->GetComponent<engine::Body>()->Velocity(), Vector2(-3, 4));
    EXPECT_NE(piece->GetComponent<engine::Body>()->AngularVelocity(), 0) << "it spins";
    Step(17);  // 0.3 s
    EXPECT_TRUE(col->Enabled());
    Step(12);  // 0.5 s: fading starts
    // After 1 + 17 + 12 = 30 frames the alpha has begun to drop while red keeps its full value:
    // the fade acts on transparency, not on the tint.
    EXPECT_FLOAT_EQ(rend->color.r, 1);
    EXPECT_LT(rend->color.a, 1);
    float a = rend->color.a;
    Step();
    EXPECT_NEAR(rend->color.a, a * 0.95f, 1e-5f) << "5 % closer to transparent per frame";
    EXPECT_TRUE(piece);
    Step(60);  // 0.95^59 < 0.05
    EXPECT_FALSE(piece);
}

struct FollowCase {
    const char* name;
    bool followX, followY;
    Vector3 expected;  // the follower starts at (1, 2, 5); the target is at (10, 20), the offset (1, -3)
};

class FollowAxes : public LifetimeTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowAxes, FollowsOnTheChosenAxesAndKeepsItsZ) {
    LoadLevel(Json::parse(R"([{"name": "Target", "position": [10, 20]},
        {"name": "Follower", "position": [1, 2, 5], "components": [
            {"type": "FollowObject", "target": "/Target", "offset": [1, -3]}]}])"));
    auto* f = Get<FollowObject>("Follower");
    f->followX = GetParam().followX;
    f->followY = GetParam().followY;
    // LoadLevel() has already run frames in which the follower could move, so it is put back at
    // its start before the flags under test decide the outcome.
    f->GetTransform().SetPosition({1, 2, 5});
    Step();
    EXPECT_EQ(f->GetTransform().Position(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Axes, FollowAxes,
                         ::testing::Values(FollowCase{"Both", true, true, {11, 17, 5}},
                                           FollowCase{"OnlyX", true, false, {11, 2, 5}},
                                           FollowCase{"OnlyY", false, true, {1, 17, 5}},
                                           FollowCase{"Neither", false, false, {1, 2, 5}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(LifetimeTest, FollowObjectFollowsTheMainCameraByDefault) {
    LoadLevel(Json::parse(R"([{"name": "Cam", "tag": "MainCamera", "position": [4, 6, -10],
            "components": [{"type": "Camera"}]},
        {"name": "Sky", "position": [0, 0, 3], "components": [{"type": "FollowObject", "offset": [0, 2]}]}])"));
    // Moving the camera after loading shows that it is tracked continuously. The result is (7 + 0,
    // 8 + 2), with Sky's own z of 3 and not the camera's -10.
    Obj("Cam")->GetTransform().SetPosition({7, 8, -10});
    Step();
    EXPECT_EQ(Obj("Sky")->GetTransform().Position(), Vector3(7, 10, 3));
}

TEST_F(LifetimeTest, FollowObjectStaysPutWhenItsTargetIsGone) {
    LoadLevel(Json::parse(R"([{"name": "Target", "position": [10, 20]},
        {"name": "Follower", "components": [{"type": "FollowObject", "target": "/Target"}]}])"));
    Obj("Target")->Destroy();
    // The position after this frame is the baseline; the next frame, with the target gone, must
    // not change it.
    Step();
    Vector3 at = Obj("Follower")->GetTransform().Position();
    Step();
    EXPECT_EQ(Obj("Follower")->GetTransform().Position(), at);
}

}  // namespace
}  // namespace game::test
