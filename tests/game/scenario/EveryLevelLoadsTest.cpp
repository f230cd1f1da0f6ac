// Every level of the build list loads and plays its first seconds without an error or a warning line:
// a template renamed, a tile missing from a tileset or a bad map setting shows here, whichever level it is in.
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/StoredSettings.h"
#include "game/RegisterGame.h"
#include "game/core/GlobalValue.h"
#include "game/core/LevelManager.h"

#include <gtest/gtest.h>

#include "BuildPaths.h"
#include "tests/Succeeded.h"

namespace {

TEST(EveryLevel, LoadsAndRunsWithNoErrorOrWarningLine) {
    auto settings = engine::StoredSettings::InMemory();
    engine::Runtime rt(SKIPJACK_SOURCE_CONTENT);
    rt.settings = settings.get();
    ASSERT_TRUE(Succeeded(rt.content.LoadProject()));
    game::RegisterGame(rt);
    int levels = 0;
    for (const engine::SceneEntry& entry : rt.content.Project().scenes) {
        if (entry.path.rfind("levels/", 0) != 0) continue;
        SCOPED_TRACE(entry.name);
        ++levels;
        game::GlobalValue::ResetRunState();
        engine::LogCapture log;
        ASSERT_TRUE(Succeeded(rt.LoadSceneNow(entry.name)));
        rt.Run(120);
        for (const std::string& line : log.Lines())
            EXPECT_TRUE(line.rfind("error: ", 0) != 0 && line.rfind("warning: ", 0) != 0) << line;
        ASSERT_NE(game::LevelManager::Instance, nullptr);
        EXPECT_EQ(game::LevelManager::Instance->LevelName, entry.name) << "the map names itself as listed";
    }
    EXPECT_GT(levels, 0) << "the build list names its levels under levels/";
    game::GlobalValue::ResetRunState();
}

}  // namespace
