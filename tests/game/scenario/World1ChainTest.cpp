// Worlds 1 and 2 are played in order: each level names the next, and the boss level closes the world.
#include "engine/scene/Runtime.h"
#include "engine/storage/StoredSettings.h"
#include "game/RegisterGame.h"
#include "game/core/LevelManager.h"
#include "game/core/Prefs.h"

#include <gtest/gtest.h>

#include "BuildPaths.h"
#include "tests/Succeeded.h"

namespace {

// One row of the chain. World 1-5, for instance, must name World 2-1 and carry the last-of-world
// flag, so a boss level's link crosses into the next world.
struct Link {
    const char* scene;
    const char* next;
    bool lastOfWorld;
};
class World1Chain : public ::testing::TestWithParam<Link> {};

TEST_P(World1Chain, EachLevelLeadsToTheNextAndTheBossLevelClosesTheWorld) {
    auto settings = engine::StoredSettings::InMemory();
    engine::Runtime rt(SKIPJACK_SOURCE_CONTENT);
    // The runtime holds a plain pointer, so the settings are declared first and, as locals go in
    // reverse order, outlive it.
    rt.settings = settings.get();
    ASSERT_TRUE(Succeeded(rt.content.LoadProject()));
    game::RegisterGame(rt);
    ASSERT_TRUE(Succeeded(rt.LoadSceneNow(GetParam().scene)));
    // No frame is stepped: the instance and both of its fields must be in place as soon as the
    // scene has loaded.
    ASSERT_NE(game::LevelManager::Instance, nullptr);
    EXPECT_EQ(game::LevelManager::Instance->nextLevelName, GetParam().next);
    EXPECT_EQ(game::LevelManager::Instance->isLastLevelOfWorld, GetParam().lastOfWorld);
}

// Five levels for each of two worlds; World 3-1 appears only as the name World 2-5 leads to.
INSTANTIATE_TEST_SUITE_P(Levels, World1Chain,
                         ::testing::Values(Link{"World 1-1", "World 1-2", false}, Link{"World 1-2", "World 1-3", false},
                                           Link{"World 1-3", "World 1-4", false}, Link{"World 1-4", "World 1-5", false},
                                           Link{"World 1-5", "World 2-1", true}, Link{"World 2-1", "World 2-2", false},
                                           Link{"World 2-2", "World 2-3", false}, Link{"World 2-3", "World 2-4", false},
                                           Link{"World 2-4", "World 2-5", false}, Link{"World 2-5", "World 3-1", true}));

}  // namespace
