/*
 * Checks the renderer that draws nothing but keeps a record: the calls and counts of the last
 * frame, texture sizes and text measurements. A frame goes from BeginFrame through the draws to
 * EndFrame, and the record is read after that. The offscreen renderer is used only to write a real
 * PNG for it to load.
 */
#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/sdl/SdlRenderers.h"
#include "tests/engine/render/RenderTestUtil.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(NullRenderer, CountsAndRecordsTheLastFrame) {
    NullRenderer r({320, 180});
    const uint32_t px[] = {PackRgba(1, 2, 3)};
    TextureId tex = r.CreateTexture(1, 1, px);
    TextStyle style;

    r.BeginFrame(Color::Black());
    r.DrawTexture(tex, {}, {1, 2, 3, 4}, 0, {0.5f, 0.5f}, false, false, {1, 0, 0, 1});
    r.DrawTiled(tex, {}, {0, 0, 320, 10}, {0.25f, 0});
    r.FillRect({5, 5, 10, 10}, {0, 1, 0, 1});
    r.DrawLine({0, 0}, {10, 5}, Color::White());
    r.DrawText(style, "Score", {160, 0}, TextAlign::Top);
    r.EndFrame();

    const FrameStats& s = r.LastFrameStats();
    // The plain and the tiled texture draw both count as sprites, the fill and the line both as
    // shapes.
    EXPECT_EQ(s.sprites, 2);
    EXPECT_EQ(s.shapes, 2);
    EXPECT_EQ(s.texts, 1);
    const auto& calls = r.LastFrame();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].kind, DrawKind::Texture);
    EXPECT_EQ(calls[0].texture, tex);
    EXPECT_EQ(calls[0].dst.height, 4);
    EXPECT_EQ(calls[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(calls[2].kind, DrawKind::Fill);
    // A line is recorded by the box between its ends, 10 wide from (0, 0) to (10, 5).
    EXPECT_EQ(calls[3].dst.width, 10);
    EXPECT_EQ(calls[4].text, "Score");
    EXPECT_NEAR(calls[4].dst.x + calls[4].dst.width / 2, 160, 1e-3f);  // centred on the point
    EXPECT_EQ(r.LastFrameTexts(), std::vector<std::string>{"Score"});

    // An empty frame clears the calls and counts of the one before, while FramesDrawn goes on
    // counting.
    r.BeginFrame(Color::Black());
    r.EndFrame();
    EXPECT_TRUE(r.LastFrame().empty());
    EXPECT_EQ(r.LastFrameStats().sprites, 0);
    EXPECT_EQ(r.FramesDrawn(), 2);
}

TEST(NullRenderer, ReadsPngSizesAndStandsInForMissingOnes) {
    test::ScratchDir dir;
    auto offscreen = CreateOffscreenRenderer(24, 10);
    offscreen->BeginFrame(Color::Black());
    offscreen->EndFrame();
    ASSERT_TRUE(offscreen->SaveScreenshot(dir.File("strip.png")));

    NullRenderer r;
    TextureId strip = r.LoadTexture(dir.File("strip.png"));
    EXPECT_EQ(r.TextureSize(strip), Vector2(24, 10));
    // The same path gives the same id, not a second texture.
    EXPECT_EQ(r.LoadTexture(dir.File("strip.png")), strip);

    LogCapture log;
    TextureId missing = r.LoadTexture(dir.File("gone.png"));
    EXPECT_EQ(missing, r.PlaceholderTexture());
    EXPECT_NE(missing, strip);
    EXPECT_EQ(log.Count("gone.png"), 1u);
}

// Each character measures half the text size and each line the full size: "abcd" at 20 is 4 × 10
// by 20. The longest line sets the width, and an outline of 2 adds 2 on every side, giving 44 by
// 24.
TEST(NullRenderer, MeasureGrowsWithTextLinesAndOutline) {
    NullRenderer r;
    TextStyle style;
    style.size = 20;
    Vector2 one = r.MeasureText(style, "abcd");
    EXPECT_EQ(one, Vector2(40, 20));
    EXPECT_EQ(r.MeasureText(style, "ab\nabcdef").y, 40);
    style.outlineWidth = 2;
    EXPECT_EQ(r.MeasureText(style, "abcd"), Vector2(44, 24));
}

}  // namespace
}  // namespace engine
