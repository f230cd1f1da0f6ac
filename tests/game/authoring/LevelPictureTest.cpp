// The whole-level picture: its size follows the map and the scale, and the marks are drawn over the level.
#include "game/authoring/LevelPicture.h"

#include "engine/render/PngHeader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include "BuildPaths.h"

namespace {

namespace fs = std::filesystem;

struct PictureFolder {
    PictureFolder() : root(fs::temp_directory_path() / ("skipjack-picture-" + std::to_string(getpid()))) {
        fs::remove_all(root);
        fs::create_directories(root / "replays");
        fs::copy(SKIPJACK_SOURCE_CONTENT, root / "content", fs::copy_options::recursive);
        fs::copy_file(SKIPJACK_FIXTURES "/levelcheck/check-small.tmj", root / "content/levels/check-small.tmj");
        fs::copy_file(SKIPJACK_FIXTURES "/levelcheck/check-small.replay", root / "replays/check-small.replay");
        nlohmann::json project;
        std::ifstream(root / "content/project.json") >> project;
        project["scenes"].push_back({{"name", "Check Small"}, {"path", "levels/check-small.tmj"}});
        std::ofstream(root / "content/project.json") << project.dump(1);
    }
    ~PictureFolder() { fs::remove_all(root); }
    game::LevelPictureRequest Request(int scale) const {
        return {(root / "content").string(), "Check Small", (root / "level.png").string(), (root / "replays").string(),
                scale};
    }
    fs::path root;
};

size_t Count(const std::vector<uint32_t>& pixels, uint32_t colour) { return std::count(pixels.begin(), pixels.end(), colour); }

TEST(LevelPicture, ShowsTheWholeMapAtOnePixelPerArtPixelWithTheMarksOverIt) {
    PictureFolder folder;
    auto picture = game::RenderLevelPicture(folder.Request(1));
    ASSERT_TRUE(picture.Ok()) << picture.Error();
    const game::LevelPicture& p = picture.Value();
    // 61 × 10 tiles of 16 pixels.
    EXPECT_EQ(p.width, 976);
    EXPECT_EQ(p.height, 160);
    auto written = engine::ReadPngSize(folder.Request(1).output);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->width, 976);
    EXPECT_EQ(written->height, 160);
    ASSERT_EQ(p.pixels.size(), 976u * 160u);
    auto at = [&](int x, int y) { return p.pixels[static_cast<size_t>(y) * 976 + static_cast<size_t>(x)]; };
    // The first checkpoint stands at x 5.5: its green post runs down from the top of the map.
    EXPECT_EQ(at(88, 2), 0x00E436FFu);
    EXPECT_EQ(at(88, 60), 0x00E436FFu);
    // The finish flag at x 54.5: a white post.
    EXPECT_EQ(at(872, 2), 0xFFF1E8FFu);
    // The hole at columns 19..21 is open down to the bottom row; the ground beside it is not sky.
    EXPECT_NE(at(18 * 16 + 8, 150), at(20 * 16 + 8, 150));
    EXPECT_GT(Count(p.pixels, 0xFF77A8FFu), 200u) << "the recorded run's path";
    EXPECT_GT(Count(p.pixels, 0xFF004DFFu), 20u) << "the walker's box";
    EXPECT_GT(Count(p.pixels, 0xFFEC27FFu), 20u) << "the coins' boxes";
}

TEST(LevelPicture, AScaleMultipliesTheSizeAndAnUnknownLevelIsRefused) {
    PictureFolder folder;
    auto twice = game::RenderLevelPicture(folder.Request(2));
    ASSERT_TRUE(twice.Ok()) << twice.Error();
    EXPECT_EQ(twice.Value().width, 1952);
    EXPECT_EQ(twice.Value().height, 320);

    game::LevelPictureRequest menu = folder.Request(1);
    menu.scene = "MainMenu";
    auto refused = game::RenderLevelPicture(menu);
    ASSERT_FALSE(refused.Ok());
    EXPECT_NE(refused.Error().find("no Tiled level of the build list"), std::string::npos) << refused.Error();
}

}  // namespace
