/*
 * Draws real frames into an offscreen target and checks single pixels and pixel counts. Each test
 * issues draws between BeginFrame and EndFrame, then copies the result out with Read and looks at
 * points just inside and just outside the expected edges. The later tests cover texture files: the
 * placeholder for bad ones, caching by path, unloading and reading again, and screenshots written
 * as PNG and loaded back.
 */
#include "engine/core/Log.h"
#include "engine/render/Placeholder.h"
#include "engine/render/sdl/SdlRenderers.h"
#include "tests/engine/render/RenderTestUtil.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <utility>

namespace engine {
namespace {

using test::Pixels;
using test::Read;

constexpr uint32_t kBlack = PackRgba(0, 0, 0);
constexpr uint32_t kRed = PackRgba(255, 0, 0);
constexpr uint32_t kGreen = PackRgba(0, 255, 0);
constexpr uint32_t kBlue = PackRgba(0, 0, 255);
constexpr uint32_t kWhite = PackRgba(255, 255, 255);

class OffscreenRendererTest : public ::testing::Test {
protected:
    std::unique_ptr<Renderer> r = CreateOffscreenRenderer(64, 48);

    // A 2×2 texture: red, green on top; blue, white below.
    TextureId Quad() {
        const uint32_t px[] = {kRed, kGreen, kBlue, kWhite};
        return r->CreateTexture(2, 2, px);
    }
};

// The right and bottom edges are exclusive: x = 10 with width 4 fills columns 10 to 13, y = 5 with
// height 3 fills rows 5 to 7, 12 pixels in all.
TEST_F(OffscreenRendererTest, ClearsAndFillsExactlyTheRect) {
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ScreenSize(), Vector2(64, 48));
    r->BeginFrame(Color::Black());
    r->FillRect({10, 5, 4, 3}, {1, 0, 0, 1});
    r->EndFrame();
    Pixels p = Read(*r);
    // Checked first because the lookups below rely on a full 64 by 48 buffer.
    ASSERT_EQ(p.data.size(), 64u * 48u);
    EXPECT_EQ(p.At(10, 5), kRed);
    EXPECT_EQ(p.At(13, 7), kRed);
    EXPECT_EQ(p.At(14, 7), kBlack);
    EXPECT_EQ(p.At(13, 8), kBlack);
    EXPECT_EQ(p.At(9, 5), kBlack);
    EXPECT_EQ(p.Count(kRed), 12);
    EXPECT_EQ(r->LastFrameStats().shapes, 1);
}

TEST_F(OffscreenRendererTest, WorldLayerScalesUpByWholePixelsOverTheClearColour) {
    ASSERT_TRUE(r);
    TextureId quad = Quad();
    // A layer smaller than the screen: the clear shows right of and below it.
    r->BeginFrame(Color::Black());
    // At scale 3 this layer covers 30 by 24 screen pixels from the top left corner, so (29, 23) is
    // its last pixel and shows the layer's own blue clear colour.
    ASSERT_TRUE(r->BeginWorldLayer(10, 8, {0, 0, 1, 1}));
    r->DrawTexture(quad, {}, {1, 1, 2, 2});
    r->EndWorldLayer(3);
    r->FillRect({0, 40, 4, 4}, {0, 1, 0, 1});  // the screen again, at its own resolution
    r->EndFrame();
    Pixels p = Read(*r);
    EXPECT_EQ(p.At(3, 3), kRed);   // art pixel (1, 1) is screen pixels 3..5
    EXPECT_EQ(p.At(5, 5), kRed);
    EXPECT_EQ(p.At(6, 3), kGreen);
    EXPECT_EQ(p.At(3, 6), kBlue);
    EXPECT_EQ(p.At(29, 23), kBlue);  // the layer's last pixel
    EXPECT_EQ(p.At(30, 23), kBlack);
    EXPECT_EQ(p.At(29, 24), kBlack);
    EXPECT_EQ(p.At(2, 41), kGreen);
    EXPECT_EQ(p.Count(kRed), 9);

    // A layer that covers the screen with a partly shown last column and row (64 = 21 × 3 + 1).
    r->BeginFrame(Color::White());
    // 22 × 3 = 66 columns, two more than the screen has; what sticks out must be cut off and no
    // white column left at the right.
    ASSERT_TRUE(r->BeginWorldLayer(22, 16, {1, 0, 0, 1}));
    r->EndWorldLayer(3);
    r->EndFrame();
    EXPECT_EQ(Read(*r).Count(kRed), 64 * 48);
}

TEST_F(OffscreenRendererTest, BlendsTranslucentFillsOverTheClearColour) {
    r->BeginFrame(Color::Black());
    r->FillRect({0, 0, 8, 8}, {1, 1, 1, 0.5f});
    r->EndFrame();
    Color c = UnpackRgba(Read(*r).At(3, 3));
    // Half is not an exact step in 8 bits, hence the tolerance.
    EXPECT_NEAR(c.r, 0.5f, 0.02f);
    EXPECT_NEAR(c.b, 0.5f, 0.02f);
}

TEST_F(OffscreenRendererTest, OutlineLeavesTheInsideAlone) {
    r->BeginFrame(Color::Black());
    r->DrawRectOutline({4, 4, 10, 10}, {0, 1, 0, 1}, 2);
    r->EndFrame();
    Pixels p = Read(*r);
    EXPECT_EQ(p.At(4, 4), kGreen);
    EXPECT_EQ(p.At(5, 9), kGreen);
    EXPECT_EQ(p.At(13, 13), kGreen);
    EXPECT_EQ(p.At(6, 6), kBlack);
    EXPECT_EQ(p.At(14, 14), kBlack);
    // The border grows inward from the rect: 10 by 10 outside, less a 6 by 6 hole left by a width
    // of 2.
    EXPECT_EQ(p.Count(kGreen), 100 - 36);
}

TEST_F(OffscreenRendererTest, DrawsTextureScaledWithNearestFiltering) {
    TextureId id = Quad();
    ASSERT_TRUE(id.Valid());
    EXPECT_EQ(r->TextureSize(id), Vector2(2, 2));
    r->BeginFrame(Color::Black());
    r->DrawTexture(id, {}, {20, 10, 8, 8});
    r->EndFrame();
    Pixels p = Read(*r);
    EXPECT_EQ(p.At(20, 10), kRed);
    EXPECT_EQ(p.At(23, 13), kRed);   // each texel covers 4×4 pixels, no blending at the seams
    EXPECT_EQ(p.At(24, 13), kGreen);
    EXPECT_EQ(p.At(23, 14), kBlue);
    EXPECT_EQ(p.At(27, 17), kWhite);
    EXPECT_EQ(p.At(28, 17), kBlack);
    EXPECT_EQ(p.Count(kRed), 16);
}

// The empty source rect means the whole texture, while {1, 0, 1, 1} picks the single texel at the
// top right. Flipping swaps left and right but keeps the rows in place, so green comes before red
// at the top and white is at the bottom left.
TEST_F(OffscreenRendererTest, SourceRectFlipAndTint) {
    TextureId id = Quad();
    r->BeginFrame(Color::Black());
    r->DrawTexture(id, {1, 0, 1, 1}, {0, 0, 4, 4});                                   // green texel only
    r->DrawTexture(id, {}, {10, 0, 4, 4}, 0, {0.5f, 0.5f}, true, false);              // mirrored
    r->DrawTexture(id, {1, 1, 1, 1}, {20, 0, 4, 4}, 0, {0.5f, 0.5f}, false, false, {1, 0, 0, 1});  // white × red
    r->EndFrame();
    Pixels p = Read(*r);
    EXPECT_EQ(p.At(0, 0), kGreen);
    EXPECT_EQ(p.At(3, 3), kGreen);
    EXPECT_EQ(p.At(10, 0), kGreen);
    EXPECT_EQ(p.At(12, 0), kRed);
    EXPECT_EQ(p.At(10, 3), kWhite);
    EXPECT_EQ(p.At(21, 1), kRed);
}

// The pivot is a fraction of the target rect: {0, 0.5} of {20, 18, 16, 4} is the point (20, 20).
// After the turn the bar covers x 18 to 22 and y 20 to 36. The point (30, 20), inside the bar
// before the turn, must be black.
TEST_F(OffscreenRendererTest, RotatesAboutThePivot) {
    const uint32_t px[] = {kRed, kRed, kGreen, kGreen};  // red top row
    TextureId id = r->CreateTexture(2, 1, px);           // only the first two pixels are read
    r->BeginFrame(Color::Black());
    // A 16×4 bar rotated 90° clockwise about its left end ends up hanging down from (20, 20).
    r->DrawTexture(id, {}, {20, 18, 16, 4}, 90, {0, 0.5f});
    r->EndFrame();
    Pixels p = Read(*r);
    EXPECT_EQ(p.At(20, 30), kRed);
    EXPECT_EQ(p.At(30, 20), kBlack);
}

// The offset is measured in repeats, not pixels: 0.5 of a 4 pixel tile shifts the pattern by 2
// pixels, which is one texel.
TEST_F(OffscreenRendererTest, TiledDrawRepeatsAndScrolls) {
    // A 2×1 texture (red, blue) tiled 4 px per repeat across 16 px.
    const uint32_t px[] = {kRed, kBlue};
    TextureId id = r->CreateTexture(2, 1, px);
    r->BeginFrame(Color::Black());
    r->DrawTiled(id, {}, {0, 0, 16, 2}, {0, 0}, {4, 2});
    r->DrawTiled(id, {}, {0, 10, 16, 2}, {0.5f, 0}, {4, 2});  // half a repeat: starts on blue
    r->EndFrame();
    Pixels p = Read(*r);
    for (int x = 0; x < 16; ++x) {
        bool firstHalf = (x % 4) < 2;
        EXPECT_EQ(p.At(x, 0), firstHalf ? kRed : kBlue) << "x=" << x;
        EXPECT_EQ(p.At(x, 11), firstHalf ? kBlue : kRed) << "x=" << x;
    }
    EXPECT_EQ(p.At(16, 0), kBlack);
    EXPECT_EQ(p.At(0, 2), kBlack);
}

// The second load of the same missing path returns the same id without logging again, so art that
// is asked for over and over does not flood the log.
TEST_F(OffscreenRendererTest, MissingTextureLogsOnceAndDrawsTheChecker) {
    LogCapture log;
    TextureId a = r->LoadTexture("/no/such/art.png");
    TextureId b = r->LoadTexture("/no/such/art.png");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, r->PlaceholderTexture());
    EXPECT_EQ(log.Count("/no/such/art.png"), 1u);
    EXPECT_TRUE(log.Contains("placeholder"));
    EXPECT_EQ(r->TextureSize(a), Vector2(kPlaceholderSize, kPlaceholderSize));

    r->BeginFrame(Color::Black());
    r->DrawTexture(a, {40, 40, 16, 24}, {0, 0, 16, 16});  // an atlas rect: ignored for the placeholder
    r->EndFrame();
    Pixels p = Read(*r);
    // At this size the checker's squares are 4 pixels wide: magenta at (0, 0), black next to it,
    // and magenta again diagonally across.
    EXPECT_EQ(p.At(0, 0), PackRgba(255, 0, 255));
    EXPECT_EQ(p.At(4, 0), kBlack);
    EXPECT_EQ(p.At(4, 4), PackRgba(255, 0, 255));
}

TEST_F(OffscreenRendererTest, UnreadableImageIsAPlaceholderToo) {
    test::ScratchDir dir;
    // The stream lives in its own block, so the file is closed and its bytes written out before
    // LoadTexture opens it.
    std::string path = dir.File("broken.png");
    { std::ofstream(path) << "not a png at all"; }
    LogCapture log;
    EXPECT_EQ(r->LoadTexture(path), r->PlaceholderTexture());
    EXPECT_EQ(log.Count("broken.png"), 1u);
}

TEST_F(OffscreenRendererTest, ScreenshotRoundTripsThroughPng) {
    test::ScratchDir dir;
    r->BeginFrame(Color::Black());
    r->FillRect({0, 0, 32, 48}, {0, 0, 1, 1});
    r->FillRect({5, 6, 1, 1}, {1, 0, 0, 1});
    r->EndFrame();
    std::string path = dir.File("shot.png");
    ASSERT_TRUE(r->SaveScreenshot(path));

    // A second renderer has not seen this path, so the picture has to come from the file.
    auto other = CreateOffscreenRenderer(64, 48);
    TextureId shot = other->LoadTexture(path);
    ASSERT_NE(shot, other->PlaceholderTexture());
    EXPECT_EQ(other->TextureSize(shot), Vector2(64, 48));
    EXPECT_EQ(other->LoadTexture(path), shot);  // cached by path
    // Cleared to white, so the black found at (40, 0) can only come from the loaded picture.
    other->BeginFrame(Color::White());
    other->DrawTexture(shot, {}, {0, 0, 64, 48});
    other->EndFrame();
    Pixels p = Read(*other);
    EXPECT_EQ(p.At(5, 6), kRed);
    EXPECT_EQ(p.At(0, 0), kBlue);
    EXPECT_EQ(p.At(40, 0), kBlack);
}

// File textures are a cache of 4 MB: one not drawn for a second gives way to a new one, keeps its id and
// size, and is read again when it is next drawn.
TEST_F(OffscreenRendererTest, AnUnloadedFileTextureIsReadAgainWhenDrawn) {
    test::ScratchDir dir;
    // 1024 × 1024 pixels of 4 bytes fill the whole budget, so the second texture cannot fit beside
    // the first.
    auto painter = CreateOffscreenRenderer(1024, 1024);  // 4 MB as a texture
    std::string red = dir.File("red.png"), blue = dir.File("blue.png");
    for (auto [path, colour] : {std::pair{red, Color{1, 0, 0, 1}}, std::pair{blue, Color{0, 0, 1, 1}}}) {
        painter->BeginFrame(colour);
        painter->EndFrame();
        ASSERT_TRUE(painter->SaveScreenshot(path));
    }
    LogCapture log;
    TextureId a = r->LoadTexture(red);
    // Waits past the one second during which a texture still counts as in use; without it the red
    // one would not give way.
    SDL_Delay(1100);
    TextureId b = r->LoadTexture(blue);
    // It is the loading of blue that unloads red, not the passing of time alone.
    EXPECT_EQ(log.Count("red.png: unloaded"), 1u);
    EXPECT_EQ(r->TextureSize(a), Vector2(1024, 1024));
    // Drawing the red id first makes it come back from disk, so its file must still be there. Blue
    // is then drawn by its id in the same way, whether or not it had to give way in turn.
    for (TextureId id : {a, b}) {
        r->BeginFrame(Color::Black());
        r->DrawTexture(id, {}, {0, 0, 64, 48});
        r->EndFrame();
        EXPECT_EQ(Read(*r).At(10, 10), id == a ? kRed : kBlue);
    }
    EXPECT_EQ(log.Count("error"), 0u);
}

TEST_F(OffscreenRendererTest, ScreenshotToAnUnwritablePathFails) {
    LogCapture log;
    r->BeginFrame(Color::Black());
    r->EndFrame();
    EXPECT_FALSE(r->SaveScreenshot("/no/such/folder/shot.png"));
    EXPECT_TRUE(log.Contains("screenshot"));
}

// A bad size is reported through the return value: an id that is not valid, a null renderer, or a
// zero size for an unknown id.
TEST_F(OffscreenRendererTest, RejectsBadSizes) {
    LogCapture log;
    const uint32_t px[] = {kRed};
    EXPECT_FALSE(r->CreateTexture(0, 1, px).Valid());
    // The array holds a single pixel, so the height has to be refused before any pixels are read.
    EXPECT_FALSE(r->CreateTexture(1, 9000, px).Valid());
    EXPECT_EQ(CreateOffscreenRenderer(0, 10), nullptr);
    EXPECT_EQ(r->TextureSize(TextureId{999}), Vector2());
}

}  // namespace
}  // namespace engine
