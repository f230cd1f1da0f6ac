/*
 * Puts a folder where a content file is expected and checks that reading it gives an error naming
 * the path relative to the content folder.
 */
#include "engine/scene/Content.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <unistd.h>

namespace engine {
namespace {

TEST(ContentLibrary, AFolderWhereAFileShouldBeIsReportedAsSuch) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("skipjack-content-folder-" + std::to_string(getpid()));
    fs::remove_all(root);
    // LoadTemplate adds .json to the name it is given, so the folder must carry that ending too.
    fs::create_directories(root / "templates" / "Box.json");
    ContentLibrary content(root.string());
    auto box = content.LoadTemplate("templates/Box");
    ASSERT_FALSE(box);
    EXPECT_EQ(box.Error(), "templates/Box.json: is a folder, not a file");
    auto folder = content.ReadJson("templates");
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.Error(), "templates: is a folder, not a file");
    fs::remove_all(root);
}

}  // namespace
}  // namespace engine
