// The shipped content holds together: every animation reads and names frames its atlas has, every atlas
// loads, and every scene of the build list loads without an error.
#include "engine/anim/AnimationLibrary.h"
#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/StoredSettings.h"
#include "game/RegisterGame.h"
#include "game/core/Prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include "BuildPaths.h"
#include "tests/Succeeded.h"

namespace {

const std::string Content = SKIPJACK_SOURCE_CONTENT;

// Lists the .json files directly inside one content folder, as paths relative to Content such as
// "atlases/name.json". Subfolders are not searched, and a folder that does not exist makes the
// iterator throw.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> files;
    for (auto& entry : std::filesystem::directory_iterator(Content + "/" + folder))
        if (entry.path().extension() == ".json") files.push_back(folder + "/" + entry.path().filename().string());
    // Directory order is unspecified; sorting keeps the order of checks and messages stable.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(Content, EveryAtlasLoads) {
    engine::NullRenderer renderer({320, 180});
    for (const std::string& path : FilesIn("atlases")) {
        auto atlas = engine::SpriteAtlas::Load(Content + "/" + path, renderer);
        // Expecting rather than asserting lets one run report every atlas that fails.
        EXPECT_TRUE(atlas) << path << ": " << atlas.Error();
    }
}

TEST(Content, EveryAnimationNamesFramesOfItsAtlas) {
    engine::ContentLibrary content(Content);
    engine::AnimationLibrary library;
    engine::NullRenderer renderer({320, 180});
    for (const std::string& path : FilesIn("animations")) {
        // The library gets the relative path along with the content root, while the atlas loader
        // below needs the full path.
        auto loaded = library.Load(content, path);
        // Asserts because the value is used right after; the first unreadable animation therefore
        // ends the whole test.
        ASSERT_TRUE(loaded) << loaded.Error();
        const auto& controller = loaded.Value();
        for (const auto& clip : controller->clips) {
            // A clip without an atlas has nothing to look its frames up in.
            if (clip.atlas.empty()) continue;
            auto atlas = engine::SpriteAtlas::Load(Content + "/" + clip.atlas, renderer);
            ASSERT_TRUE(atlas) << path << ": " << atlas.Error();
            for (const std::string& frame : clip.frames)
                EXPECT_NE(atlas->Find(frame), nullptr) << path << ": clip " << clip.name << " names " << frame;
        }
    }
}

// One runtime goes through all the scenes in build order, so each scene after the first also
// replaces the one before it.
TEST(Content, EveryBuildListSceneLoadsCleanly) {
    auto settings = engine::StoredSettings::InMemory();
    engine::Runtime rt(Content);
    // The runtime holds a plain pointer, so the settings are declared before it and destroyed
    // after it.
    rt.settings = settings.get();
    ASSERT_TRUE(Succeeded(rt.content.LoadProject()));
    game::RegisterGame(rt);
    for (const auto& scene : rt.content.Project().scenes) {
        // A new capture for each scene ties the logged lines to the scene named in the message.
        engine::LogCapture log;
        auto loaded = rt.LoadSceneNow(scene.name);
        EXPECT_TRUE(loaded) << scene.name << ": " << loaded.Error();
        // Lets the scene run briefly, so that problems logged after loading count too.
        rt.Run(2);
        // Searching backwards from position 0 can match only at the start of a line, so a line
        // that merely contains the word passes.
        for (const std::string& line : log.Lines())
            EXPECT_EQ(line.rfind("error", 0), std::string::npos) << scene.name << ": " << line;
        for (const std::string& line : log.Lines())
            EXPECT_EQ(line.rfind("warning", 0), std::string::npos) << scene.name << ": " << line;
    }
}

}  // namespace
