// World 1-1 as shipped: it loads with the game's own level components (templates stubbed where the real
// ones hold art), and its layout keeps the promises the level design makes.
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/tiled/TiledFormat.h"
#include "game/core/CheckPoint.h"
#include "game/core/GameFinishFlag.h"
#include "game/core/LevelManager.h"
#include "game/core/RegisterLevelFlow.h"
#include "game/player/CameraFollow.h"
#include "game/player/PlatformController.h"
#include "game/player/ResetBoundCamera.h"

#include "engine/storage/StoredSettings.h"
#include "game/RegisterGame.h"
#include "game/core/Prefs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include "BuildPaths.h"
#include "tests/Succeeded.h"

namespace {

// Each test gets a freshly loaded level. A failed assertion in SetUp keeps the test body from
// running, so the bodies can take a loaded scene for granted.
class World1Level : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Succeeded(rt.content.LoadProject()));
        // The runtime receives only a raw pointer. The settings object is declared before rt and
        // therefore outlives it.
        rt.settings = settings.get();
        game::RegisterGame(rt);
        // Stand-ins for the templates the level names, with the components whose fields it sets.
        rt.content.AddTemplate("templates/LevelBase",
                               {{"name", "LevelBase"},
                                {"children",
                                 {{{"name", "LevelManager"}, {"components", {{{"type", "LevelManager"}}}}},
                                  {{"name", "Camera"}, {"components", {{{"type", "CameraFollow"}}}}}}}});
        // The stubs have to be added before the scene is loaded, under the same paths the level
        // uses. Their component types are the real game ones, so the fields the level overrides
        // exist and end up where the tests look.
        rt.content.AddTemplate("templates/CheckPoint", {{"name", "CheckPoint"}, {"components", {{{"type", "CheckPoint"}}}}});
        rt.content.AddTemplate("templates/GameFinishFlag",
                               {{"name", "GameFinishFlag"},
                                {"components", {{{"type", "GameFinishFlag"}}, {{"type", "BoxCollider2D"}, {"isTrigger", true}}}}});
        rt.content.AddTemplate("templates/MovingPlatform",
                               {{"name", "MovingPlatform"},
                                {"components", {{{"type", "PlatformController"}}, {{"type", "BoxCollider2D"}, {"size", {3, 0.5}}}}}});
        // The tag is what the checkpoint test finds the player by; beyond that only its position
        // matters here.
        rt.content.AddTemplate("templates/Player", {{"name", "Player"}, {"tag", "Player"}});
        ASSERT_TRUE(Succeeded(rt.LoadSceneNow("World 1-1")));
    }
    engine::Scene& Scene() { return rt.ActiveScene(); }


    // Kept in memory, so a run neither depends on stored settings nor leaves any behind.
    std::unique_ptr<engine::StoredSettings> settings = engine::StoredSettings::InMemory();
    engine::Runtime rt{SKIPJACK_SOURCE_CONTENT};
};

TEST_F(World1Level, CarriesItsSettingsAndCameraBounds) {
    auto* manager = Scene().FindObjectOfType<game::LevelManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->LevelName, "World 1-1");
    EXPECT_EQ(manager->nextLevelName, "World 1-2");
    EXPECT_FALSE(manager->isLastLevelOfWorld);
    EXPECT_EQ(manager->timer, 180);

    auto* camera = Scene().FindObjectOfType<game::CameraFollow>();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->Bounds, nullptr);
    engine::Rect bounds = camera->Bounds->Bounds();
    // The origin is fixed exactly, while the size is only held to a range, so the level can grow
    // or shrink a little without breaking the test.
    EXPECT_EQ(bounds.x, 0);
    EXPECT_EQ(bounds.y, 0);
    EXPECT_GE(bounds.width, 150);
    EXPECT_LE(bounds.width, 220);
    EXPECT_GE(bounds.height, 20);
    EXPECT_LE(bounds.height, 30);
}

TEST_F(World1Level, CheckpointsComeAtLeastEvery40UnitsAndTheFlagIsLast) {
    std::vector<float> xs;
    for (auto* c : Scene().FindObjectsOfType<game::CheckPoint>()) xs.push_back(c->GetTransform().Position().x);
    // The gaps below are differences between neighbours, so the positions must run from left to
    // right whatever order the search returned.
    std::sort(xs.begin(), xs.end());
    // Guards front and back, and makes sure the loop below compares at least one pair.
    ASSERT_GE(xs.size(), 2u);
    engine::SceneObject* player = Scene().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_LE(std::abs(xs.front() - player->GetTransform().Position().x), 10);
    // Checkpoints at 8, 45 and 86 would fail on the second gap, 86 - 45 = 41, and the message
    // would name 45, where the stretch begins.
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_LE(xs[i] - xs[i - 1], 40) << "after the checkpoint at " << xs[i - 1];
    auto flags = Scene().FindObjectsOfType<game::GameFinishFlag>();
    ASSERT_EQ(flags.size(), 1u);
    // After sorting, back is the rightmost checkpoint, so being beyond it puts the flag beyond
    // them all.
    EXPECT_GT(flags[0]->GetTransform().Position().x, xs.back());
}

// Counts of slopes and planks are lower bounds, so more can be added freely. The moving platform
// and the camera reset must each occur exactly once, because the checks then look at element 0
// only.
TEST_F(World1Level, HasSlopesPlanksAMovingPlatformAndACameraReset) {
    EXPECT_GE(Scene().FindObjectsOfType<engine::PolygonCollider2D>().size(), 4u);

    engine::SceneObject* planks = Scene().Find("Platforms");
    ASSERT_NE(planks, nullptr);
    std::vector<engine::EdgeCollider2D*> tops;
    planks->GetComponentsInChildren(tops);
    // Also keeps the tag check below from passing on an empty list.
    EXPECT_GE(tops.size(), 5u);
    for (auto* t : tops) EXPECT_EQ(t->GameObject().tag, "Through");

    auto platforms = Scene().FindObjectsOfType<game::PlatformController>();
    ASSERT_EQ(platforms.size(), 1u);
    // Has to be an ASSERT: the next lines index the second waypoint, which would be out of range
    // in a shorter list.
    ASSERT_EQ(platforms[0]->localWaypoints.size(), 2u);
    EXPECT_GT(platforms[0]->localWaypoints[1].x, 4);  // it carries the player across the wide gap
    EXPECT_GT(platforms[0]->speed, 0);

    auto resets = Scene().FindObjectsOfType<game::ResetBoundCamera>();
    ASSERT_EQ(resets.size(), 1u);
    auto* trigger = resets[0]->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(trigger, nullptr);
    // The box must be a trigger, so that it detects the player instead of blocking the way like a
    // wall.
    EXPECT_TRUE(trigger->isTrigger);
    EXPECT_EQ(resets[0]->GetTransform().Position().y, 0);  // its position becomes the camera's lower-left limit
}

}  // namespace
