/*
 * Checks how atlas files are read: regions and their defaults, numbered animation frames, and the
 * message for each kind of mistake. Each test writes a JSON file into a scratch folder beside a
 * real 64×32 image and loads it through a renderer that needs no display. Mistakes in the JSON
 * fail the load with the file name and the path of the faulty value, while an absent image is only
 * logged and replaced by a placeholder.
 */
#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/sdl/SdlRenderers.h"
#include "tests/engine/render/RenderTestUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include "tests/Succeeded.h"

namespace engine {
namespace {

// A 64×32 PNG written by the offscreen renderer, so the atlas has a real image to check bounds against.
class SpriteAtlasTest : public ::testing::Test {
protected:
    test::ScratchDir dir;
    NullRenderer renderer;

    SpriteAtlasTest() {
        // The image's content is irrelevant; its size is what the bounds checks and the texture
        // size test depend on.
        auto offscreen = CreateOffscreenRenderer(64, 32);
        offscreen->BeginFrame(Color::Black());
        offscreen->EndFrame();
        offscreen->SaveScreenshot(dir.File("player.png"));
    }
    // Returns the full path, ready to pass to Load(). The file is closed by then, because the
    // stream is a temporary.
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir.File(name)) << text;
        return dir.File(name);
    }
};

TEST_F(SpriteAtlasTest, LoadsRegionsPivotsAndFrames) {
    std::string path = Write("player.atlas.json", R"({
        "texture": "player.png",
        "pixelsPerUnit": 16,
        "sprites": {
            "player_idle": {"rect": [0, 0, 16, 24], "pivot": [0.5, 0]},
            "player_run_10": {"rect": [16, 0, 16, 24]},
            "player_run_2": {"rect": [32, 0, 16, 24], "pixelsPerUnit": 32},
            "player_run_x": {"rect": [48, 0, 16, 24]}
        }})");
    auto atlas = SpriteAtlas::Load(path, renderer);
    ASSERT_TRUE(atlas) << atlas.Error();
    EXPECT_EQ(renderer.TextureSize(atlas->Texture()), Vector2(64, 32));

    const Sprite* idle = atlas->Find("player_idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->texture, atlas->Texture());
    EXPECT_EQ(idle->rect.width, 16);
    EXPECT_EQ(idle->pivot, Vector2(0.5f, 0));
    // 16×24 pixels at the file's 16 pixels per unit make 1 by 1.5 units.
    EXPECT_EQ(idle->WorldSize(), Vector2(1, 1.5f));
    // A region without a pivot gets its centre.
    EXPECT_EQ(atlas->Find("player_run_10")->pivot, Vector2(0.5f, 0.5f));
    // A region's own scale overrides the one given for the whole file.
    EXPECT_EQ(atlas->Find("player_run_2")->pixelsPerUnit, 32);
    EXPECT_EQ(atlas->Find("nothing"), nullptr);

    // Frames are ordered by the number after the prefix, so 2 comes before 10, where sorting as
    // text would put 10 first. "player_run_x" matches the prefix but is left out because its
    // ending is not a number.
    auto frames = atlas->Frames("player_run_");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0]->name, "player_run_2");
    EXPECT_EQ(frames[1]->name, "player_run_10");
}

TEST_F(SpriteAtlasTest, MissingImageStillLoadsWithThePlaceholder) {
    LogCapture log;
    // With no image to measure, the 99×99 region cannot be held against real bounds and must not
    // fail the load.
    std::string path = Write("ghost.atlas.json", R"({"texture": "ghost.png", "sprites": {"g": {"rect": [0, 0, 99, 99]}}})");
    auto atlas = SpriteAtlas::Load(path, renderer);
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->Texture(), renderer.PlaceholderTexture());
    EXPECT_TRUE(log.Contains("ghost.png"));
}

struct AtlasErrorCase {
    const char* json;
    const char* expected;  // fragment of the message after the file name
};

// Deriving from the atlas fixture gives each case the real player.png, so errors come from the
// JSON and not from an absent image.
class SpriteAtlasErrors : public SpriteAtlasTest, public ::testing::WithParamInterface<AtlasErrorCase> {};

TEST_P(SpriteAtlasErrors, NameTheFileAndThePath) {
    std::string path = Write("bad.atlas.json", GetParam().json);
    LogCapture log;
    std::string error = FailureOf(SpriteAtlas::Load(path, renderer));
    EXPECT_NE(error.find("bad.atlas.json: "), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
    // The failure is logged once, so a single mistake does not fill the log with repeats.
    EXPECT_EQ(log.Count("bad.atlas.json"), 1u);
}

// The paths are JSON Pointers, where a slash inside a key is written "~1", so the region "a/b"
// appears as "a~1b". The cut-off text is 13 bytes long, and the parser reports byte 14, where it
// met the end. The region starting at 56 with width 16 would end at 72, past the 64 pixel image.
// Misspelt keys are errors too, so a typing slip does not silently fall back to a default.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteAtlasErrors,
    ::testing::Values(
        AtlasErrorCase{"{ \"texture\": ", "/: malformed JSON at byte 14"},
        AtlasErrorCase{"[1, 2]", "expected an object"},
        AtlasErrorCase{R"({"sprites": {}})", "/texture: expected"},
        AtlasErrorCase{R"({"texture": "../../etc/x.png", "sprites": {}})", "/texture: must be a path inside"},
        AtlasErrorCase{R"({"texture": "/abs/x.png", "sprites": {}})", "/texture: must be a path inside"},
        AtlasErrorCase{R"({"texture": "player.png"})", "/sprites: expected an object"},
        AtlasErrorCase{R"({"texture": "player.png", "pixelsPerUnit": -1, "sprites": {}})", "/pixelsPerUnit:"},
        AtlasErrorCase{R"({"texture": "player.png", "sprite": {}})", "/sprite: unknown key"},
        AtlasErrorCase{R"({"texture": "player.png", "sprites": {"a": 3}})", "/sprites/a: expected an object"},
        AtlasErrorCase{R"({"texture": "player.png", "sprites": {"a": {}}})", "/sprites/a: missing \"rect\""},
        AtlasErrorCase{R"({"texture": "player.png", "sprites": {"a": {"rect": [0, 0, 16]}}})", "/sprites/a/rect: expected"},
        AtlasErrorCase{R"({"texture": "player.png", "sprites": {"a": {"rect": [0, 0, "16", 16]}}})", "/sprites/a/rect:"},
        AtlasErrorCase{R"({"texture": "player.png", "sprites": {"a": {"rect": [0, 0, 0, 16]}}})", "/sprites/a/rect:"},
        AtlasErrorCase{R"({"texture": "player.png", "sprites": {"a": {"rect": [56, 0, 16, 16]}}})",
                  "/sprites/a/rect: reaches outside the 64x32 image"},
        AtlasErrorCase{R"({"texture": "player.png", "sprites": {"a/b": {"rect": [0, 0, 1, 1], "pivot": [2, 0]}}})",
                  "/sprites/a~1b/pivot:"},
        AtlasErrorCase{R"({"texture": "player.png", "sprites": {"a": {"rect": [0, 0, 1, 1], "pivt": [0, 0]}}})",
                  "/sprites/a/pivt: unknown key (valid: rect, pivot, pixelsPerUnit)"}));

// Unlike an absent image, an absent atlas file leaves nothing to load, so the result is an error
// that names the file.
TEST_F(SpriteAtlasTest, MissingFileIsAnError) {
    LogCapture log;
    std::string error = FailureOf(SpriteAtlas::Load(dir.File("none.atlas.json"), renderer));
    EXPECT_NE(error.find("none.atlas.json"), std::string::npos);
}

}  // namespace
}  // namespace engine
