/*
 * Loads a complete level from JSON and checks that the scene's fields reach the components and
 * that the level flow works on the result. The component types are registered first, then the
 * scene is loaded, then a few frames are run so that the player is placed and the camera and lift
 * work out their world positions. The last part takes the loaded level through a death and a
 * continue.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/CheckPoint.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/Prefs.h"
#include "game/core/RegisterCore.h"
#include "game/core/RegisterLevelFlow.h"
#include "game/player/CameraFollow.h"
#include "game/player/PlatformController.h"
#include "game/player/Player.h"
#include "game/player/RegisterPlayer.h"

#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>
#include "tests/Succeeded.h"

namespace game {
namespace {

// The level flow's fields as a level scene sets them.
const char* kLevel = R"({"objects": [
  {"name": "Start", "position": [2, 1], "components": [{"type": "CheckPoint"}]},
  {"name": "Middle", "position": [30, 1], "components": [{"type": "CheckPoint"}]},
  {"name": "Player", "components": [{"type": "BoxCollider2D"}, {"type": "Controller2D"},
                                     {"type": "Player", "maxJumpHeight": 0}]},
  {"name": "GameManager", "components": [{"type": "GameManager"}]},
  {"name": "LevelManager", "components": [{"type": "LevelManager", "LevelName": "World 02-03",
      "nextLevelName": "World 2-4", "timer": 90, "alarmTimeLess": 30, "isLastLevelOfWorld": true}]},
  {"name": "LevelBounds", "position": [50, 5], "components": [{"type": "BoxCollider2D", "size": [120, 40],
      "isTrigger": true}]},
  {"name": "Camera", "components": [{"type": "CameraFollow", "Bounds": "LevelBounds", "verticalOffset": 1,
      "lookAheadDstX": 4, "lookSmoothTimeX": 0.5, "verticalSmoothTime": 0.2, "focusAreaSize": [3, 5]}]},
  {"name": "Lift", "position": [10, 0], "components": [{"type": "BoxCollider2D", "size": [3, 0.5]},
      {"type": "PlatformController", "passengerMask": 512, "localWaypoints": [[0, 0, 0], [0, 4, 0]],
       "speed": 2, "cyclic": true, "waitTime": 1, "easeAmount": 1.5}]}
]})";

TEST(LevelSceneTest, FieldsComeFromTheSceneAndTheLevelStartsAtTheFirstCheckpoint) {
    auto settings = engine::StoredSettings::InMemory();
    engine::Runtime rt;
    rt.settings = settings.get();
    // The registry turns the type names in the JSON into components, so registration has to come
    // before the load.
    engine::RegisterPhysics(rt.registry);
    RegisterCore(rt.registry);
    RegisterPlayer(rt.registry);
    RegisterLevelFlow(rt.registry);
    // The scene is loaded as "World 2-3" while the component's own field says "World 02-03", so
    // the check on LevelName below shows that the value comes from the field.
    ASSERT_TRUE(Succeeded(rt.LoadSceneFromDocument(nlohmann::json::parse(kLevel), "scenes/Level.json", "World 2-3")));

    auto* level = LevelManager::Instance;
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->LevelName, "World 02-03");
    EXPECT_EQ(level->nextLevelName, "World 2-4");
    EXPECT_TRUE(level->isLastLevelOfWorld);
    // No frame has run yet: the countdown already holds the authored 90 when the load returns.
    EXPECT_EQ(level->currentTimer, 90);
    EXPECT_EQ(level->alarmTimeLess, 30);
    ASSERT_EQ(level->CheckPoints().size(), 2u);

    auto* camera = rt.ActiveScene().Find("Camera")->GetComponent<CameraFollow>();
    // The JSON gives Bounds as an object name, and loading resolves it to the collider on that
    // object.
    EXPECT_EQ(camera->Bounds, rt.ActiveScene().Find("LevelBounds")->GetComponent<engine::BoxCollider2D>());
    EXPECT_EQ(camera->focusAreaSize, Vector2(3, 5));
    auto* lift = rt.ActiveScene().Find("Lift")->GetComponent<PlatformController>();
    EXPECT_EQ(lift->passengerMask, 512u);
    EXPECT_TRUE(lift->cyclic);
    EXPECT_FLOAT_EQ(lift->easeAmount, 1.5f);
    EXPECT_EQ(lift->localWaypoints.size(), 2u);

    // Ten frames at 60 a second are about 0.17 s, enough to pass the 0.1 s wait before the player
    // is placed at the first checkpoint.
    rt.Run(10);
    EXPECT_EQ(level->Player->GetTransform().Position().XY(), Vector2(2, 1));
    EXPECT_EQ(level->Camera, camera);
    EXPECT_TRUE(camera->isFollowing);
    // The lower corner is the collider's centre minus half its size: (50, 5) - (60, 20) = (-10,
    // -15).
    EXPECT_EQ(camera->_min, Vector2(-10, -15));
    // Local waypoints are offsets from the lift: (10, 0) + (0, 4) gives (10, 4).
    EXPECT_EQ(lift->globalWaypoints[1], Vector3(10, 4, 0));

    // Death stops the camera; the continue starts it again.
    level->KillPlayer();
    EXPECT_FALSE(camera->isFollowing);
    Vector3 stopped = camera->GetTransform().Position();
    rt.Run(10);
    EXPECT_EQ(camera->GetTransform().Position(), stopped);
    GameManager::Instance->GotoCheckPoint();
    EXPECT_TRUE(camera->isFollowing);
}

}  // namespace
}  // namespace game
