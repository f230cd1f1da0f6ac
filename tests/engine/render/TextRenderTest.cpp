/*
 * Draws text with an offscreen renderer and judges it by measured size, by the colours read back
 * and by the renderer's counts. MeasureText is called outside a frame, DrawText between BeginFrame
 * and EndFrame, and pixels and counts are read after EndFrame. Glyph shapes depend on the font, so
 * the checks use bounds and areas rather than exact glyph pixels.
 */
#include "engine/core/Log.h"
#include "engine/render/sdl/SdlRenderers.h"
#include "tests/engine/render/RenderTestUtil.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::Pixels;
using test::Read;

// Pixels whose colour is not the black clear colour, and whether any is close to `target`.
struct Ink {
    int count = 0;
    int near = 0;
};

// The area is cut to whole pixels with its right and bottom edges left out, so two areas that
// share an edge don't count a pixel twice.
Ink Measure(const Pixels& p, Rect area, Color target) {
    Ink ink;
    for (int y = int(area.y); y < int(area.y + area.height); ++y)
        for (int x = int(area.x); x < int(area.x + area.width); ++x) {
            Color c = UnpackRgba(p.At(x, y));
            // Leaves a little room for rounding: up to 12 steps of 1/255 in total, about 0.047,
            // still pass as black.
            if (c.r + c.g + c.b > 0.05f) ++ink.count;
            if (std::fabs(c.r - target.r) < 0.1f && std::fabs(c.g - target.g) < 0.1f && std::fabs(c.b - target.b) < 0.1f)
                ++ink.near;
        }
    return ink;
}

class TextRenderTest : public ::testing::Test {
protected:
    std::unique_ptr<Renderer> r = CreateOffscreenRenderer(200, 80);
    TextStyle style;
    TextRenderTest() { style.size = 24; }
};

TEST_F(TextRenderTest, DrawsGlyphsInsideTheMeasuredBox) {
    style.color = {1, 1, 0, 1};
    Vector2 size = r->MeasureText(style, "Coins 42");
    ASSERT_GT(size.x, 40);
    ASSERT_GT(size.y, 15);
    r->BeginFrame(Color::Black());
    r->DrawText(style, "Coins 42", {10, 10});
    r->EndFrame();
    Pixels p = Read(*r);
    Ink inside = Measure(p, {10, 10, size.x, size.y}, style.color);
    EXPECT_GT(inside.count, 50);
    EXPECT_GT(inside.near, 20);
    // The box ends at y = size.y + 10; starting 2 px lower leaves some slack.
    Ink outside = Measure(p, {0, size.y + 12, 200, 80 - size.y - 12}, style.color);
    EXPECT_EQ(outside.count, 0);
}

TEST_F(TextRenderTest, AlignmentPlacesTheBoxAroundThePoint) {
    Vector2 size = r->MeasureText(style, "HI");
    r->BeginFrame(Color::Black());
    // The point is the canvas's bottom right corner, so the box has to extend up and to the left
    // of it to be seen.
    r->DrawText(style, "HI", {200, 80}, TextAlign::BottomRight);
    r->EndFrame();
    Pixels p = Read(*r);
    EXPECT_GT(Measure(p, {200 - size.x, 80 - size.y, size.x, size.y}, style.color).count, 20);
    EXPECT_EQ(Measure(p, {0, 0, 200 - size.x, 80}, style.color).count, 0);
}

TEST_F(TextRenderTest, RepeatedTextIsRenderedOnceAndFadesWithoutRerendering) {
    for (int frame = 0; frame < 3; ++frame) {
        r->BeginFrame(Color::Black());
        // Alpha runs 1.0, 0.7, 0.4 while the text stays the same. Only the first frame may render
        // the text, so a change of alpha has to be applied when the finished text is drawn.
        style.color.a = 1.0f - 0.3f * float(frame);
        r->DrawText(style, "Score 100", {0, 0});
        r->EndFrame();
        EXPECT_EQ(r->LastFrameStats().texts, 1);
        EXPECT_EQ(r->LastFrameStats().textRenders, frame == 0 ? 1 : 0) << "frame " << frame;
    }
    r->BeginFrame(Color::Black());
    // One changed character makes a different text, which has to be rendered anew.
    r->DrawText(style, "Score 101", {0, 0});
    r->EndFrame();
    EXPECT_EQ(r->LastFrameStats().textRenders, 1);
}

TEST_F(TextRenderTest, OutlineWidensTheBoxAndShowsItsColour) {
    Vector2 plain = r->MeasureText(style, "Go");
    style.outlineWidth = 2;
    style.outlineColor = {1, 0, 0, 1};
    Vector2 outlined = r->MeasureText(style, "Go");
    // An outline of 2 adds 2 px on both sides, so 4 to the width and 4 to the height.
    EXPECT_NEAR(outlined.x, plain.x + 4, 1);
    EXPECT_NEAR(outlined.y, plain.y + 4, 1);
    r->BeginFrame(Color::Black());
    r->DrawText(style, "Go", {0, 0});
    r->EndFrame();
    Pixels p = Read(*r);
    Rect box{0, 0, outlined.x, outlined.y};
    EXPECT_GT(Measure(p, box, {1, 0, 0, 1}).near, 20);   // outline
    EXPECT_GT(Measure(p, box, {1, 1, 1, 1}).near, 20);   // white fill on top
}

TEST_F(TextRenderTest, GradientShadesTopToBottom) {
    style.size = 48;
    style.gradient = true;
    style.gradientTop = {1, 0, 0, 1};
    style.gradientBottom = {0, 0, 1, 1};
    Vector2 size = r->MeasureText(style, "MM");
    r->BeginFrame(Color::Black());
    r->DrawText(style, "MM", {0, 0});
    r->EndFrame();
    Pixels p = Read(*r);
    float topRed = 0, topBlue = 0, bottomRed = 0, bottomBlue = 0;
    for (int y = 0; y < int(size.y); ++y)
        for (int x = 0; x < int(size.x); ++x) {
            // Pixels near the middle hold both colours, so red and blue are summed over each half
            // and compared rather than looked for singly.
            Color c = UnpackRgba(p.At(x, y));
            (y < size.y / 2 ? topRed : bottomRed) += c.r;
            (y < size.y / 2 ? topBlue : bottomBlue) += c.b;
        }
    EXPECT_GT(topRed, topBlue);
    EXPECT_GT(bottomBlue, bottomRed);
}

TEST_F(TextRenderTest, MissingFontFallsBackWithOneLogLine) {
    LogCapture log;
    style.font = "/no/such/font.ttf";
    EXPECT_GT(r->MeasureText(style, "A").x, 0);
    // A second, different text needs the missing font again, and the report must not be repeated.
    EXPECT_GT(r->MeasureText(style, "B").x, 0);
    EXPECT_EQ(log.Count("/no/such/font.ttf"), 1u);
}

TEST_F(TextRenderTest, EmptyTextDrawsNothing) {
    EXPECT_EQ(r->MeasureText(style, ""), Vector2());
    r->BeginFrame(Color::Black());
    r->DrawText(style, "", {0, 0});
    r->EndFrame();
    EXPECT_EQ(Read(*r).Count(PackRgba(0, 0, 0)), 200 * 80);
}

TEST_F(TextRenderTest, MultilineTextIsTallerThanOneLine) {
    Vector2 one = r->MeasureText(style, "Level");
    Vector2 two = r->MeasureText(style, "Level\nclear");
    EXPECT_GT(two.y, one.y * 1.5f);
}

}  // namespace
}  // namespace engine
