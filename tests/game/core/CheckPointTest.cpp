/*
 * Checks that a checkpoint can respawn the player after one of its registered listeners has been
 * destroyed. Two listeners register, one is destroyed, and the respawn must still reach the other.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoredSettings.h"
#include "game/common/IPlayerRespawnListener.h"
#include "game/core/CheckPoint.h"
#include "game/core/Prefs.h"
#include "game/player/Controller2D.h"
#include "game/player/Player.h"
#include "game/RegisterGame.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// Counts the respawn calls it receives, which is all the test needs to tell a notified listener
// from a skipped one.
class Listener : public engine::Component, public IPlayerRespawnListener {
public:
    int calls = 0;
    void OnPlayerRespawnInThisCheckPoint(CheckPoint*, Player*) override { ++calls; }
};

TEST(CheckPointTest, AListenerDestroyedSinceItRegisteredIsSkipped) {
    auto settings = engine::StoredSettings::InMemory();
    engine::Runtime rt;
    rt.settings = settings.get();
    RegisterGame(rt);
    engine::Scene& scene = rt.ActiveScene();
    auto* hero = scene.CreateObject("Hero");
    hero->AddComponent<engine::BoxCollider2D>();
    hero->AddComponent<Controller2D>();
    auto* player = hero->AddComponent<Player>();
    auto* checkpoint = scene.CreateObject("CheckPoint 1")->AddComponent<CheckPoint>();
    auto* gone = scene.CreateObject("Shot enemy")->AddComponent<Listener>();
    auto* kept = scene.CreateObject("Walker")->AddComponent<Listener>();
    checkpoint->AssignOnjectToCheckPoint(gone);
    checkpoint->AssignOnjectToCheckPoint(kept);
    rt.Step();
    gone->GameObject().Destroy();
    // A frame passes between the destruction and the respawn, so the checkpoint still holds a
    // registration whose object is gone. The dead listener comes first in order of registration,
    // so stopping at it would leave the live one uncalled.
    rt.Step();
    checkpoint->SpawnPlayer(player);
    EXPECT_EQ(kept->calls, 1);
}

}  // namespace
