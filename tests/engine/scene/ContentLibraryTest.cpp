#include "engine/scene/Content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace engine {
namespace {

TEST(ContentLibrary, AFolderWhereAFileShouldBeIsReportedAsSuch) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("skipjack-content-folder-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "templates" / "Box.json");
    ContentLibrary content(root.string());
    std::string error;
    EXPECT_EQ(content.LoadTemplate("templates/Box", error), nullptr);
    EXPECT_EQ(error, "templates/Box.json: is a folder, not a file");
    nlohmann::json j;
    EXPECT_FALSE(content.ReadJson("templates", j, error));
    EXPECT_EQ(error, "templates: is a folder, not a file");
    fs::remove_all(root);
}

}  // namespace
}  // namespace engine
