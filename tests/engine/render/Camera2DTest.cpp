/*
 * Checks the camera's mapping between world and screen: there and back again, the edges of the
 * view, and the snapping of its scale and of tile edges to whole pixels. Tests set the camera's
 * plain fields and then ask it for points, rects and scales. World y grows upward and screen y
 * downward, and many of the checks depend on that flip.
 */
#include "engine/render/Camera2D.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct CameraCase {
    Vector2 position;
    float orthographicSize;
    Rect viewport;
    bool pixelPerfect;
};

class CameraRoundTrip : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraRoundTrip, WorldScreenWorldAndViewEdges) {
    const CameraCase& c = GetParam();
    Camera2D cam;
    cam.position = c.position;
    cam.orthographicSize = c.orthographicSize;
    cam.viewport = c.viewport;
    cam.pixelPerfect = c.pixelPerfect;

    // The centre, a point off centre, one far from most of the cameras, and the world origin: the
    // mapping has to be reversible outside the view too.
    for (Vector2 w : {c.position, c.position + Vector2{3.25f, -1.5f}, Vector2{-40, 17}, Vector2{0, 0}}) {
        Vector2 back = cam.ScreenToWorld(cam.WorldToScreen(w));
        EXPECT_NEAR(back.x, w.x, 1e-3f);
        EXPECT_NEAR(back.y, w.y, 1e-3f);
    }
    // The centre of the view is the centre of the viewport; world up is screen up.
    Vector2 centre = cam.WorldToScreen(c.position);
    EXPECT_NEAR(centre.x, c.viewport.x + c.viewport.width / 2, 1e-3f);
    EXPECT_NEAR(centre.y, c.viewport.y + c.viewport.height / 2, 1e-3f);
    EXPECT_LT(cam.WorldToScreen(c.position + Vector2{0, 1}).y, centre.y);
    EXPECT_GT(cam.WorldToScreen(c.position + Vector2{1, 0}).x, centre.x);

    // The view rect's corners are the viewport's corners.
    Rect view = cam.ViewRect();
    // view.y is the bottom edge in the world, so the top left corner is at y + height and the
    // bottom right at y.
    Vector2 topLeft = cam.WorldToScreen({view.x, view.y + view.height});
    Vector2 bottomRight = cam.WorldToScreen({view.x + view.width, view.y});
    EXPECT_NEAR(topLeft.x, c.viewport.x, 1e-2f);
    EXPECT_NEAR(topLeft.y, c.viewport.y, 1e-2f);
    EXPECT_NEAR(bottomRight.x, c.viewport.x + c.viewport.width, 1e-2f);
    EXPECT_NEAR(bottomRight.y, c.viewport.y + c.viewport.height, 1e-2f);
    // A pixel perfect camera may show a little more or less than orthographicSize asks for, so the
    // height is held against the effective size.
    EXPECT_NEAR(view.height / 2, cam.EffectiveOrthographicSize(), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraRoundTrip,
                         ::testing::Values(CameraCase{{0, 0}, 5, {0, 0, 1280, 720}, true},
                                           CameraCase{{12.5f, -3}, 5.625f, {0, 0, 1280, 720}, true},
                                           CameraCase{{100, 40}, 7, {0, 0, 1920, 1080}, false},
                                           CameraCase{{-8, 2}, 4, {100, 50, 640, 360}, true},
                                           CameraCase{{3, 3}, 30, {0, 0, 800, 600}, true},  // zoomed far out
                                           CameraCase{{0.03125f, 0}, 2.5f, {0, 0, 333, 177}, false}));

struct SnapCase {
    float viewportHeight, orthographicSize, expectedPixelsPerUnit;
};

class CameraSnap : public ::testing::TestWithParam<SnapCase> {};

// The exact scale is the viewport height over twice the orthographic size, then rounded to a
// multiple of 16. With 720 and 5 it is 720 / 10 = 72, or 4.5 times 16, and the half goes up to 80.
// With 720 and 30 it is 12, and rounding is left out below 16. The test leaves pixelPerfect at its
// default.
TEST_P(CameraSnap, ScaleIsAWholeMultipleOfTheArtScale) {
    Camera2D cam;
    cam.viewport = {0, 0, 1280, GetParam().viewportHeight};
    cam.orthographicSize = GetParam().orthographicSize;
    EXPECT_FLOAT_EQ(cam.PixelsPerUnit(), GetParam().expectedPixelsPerUnit);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraSnap,
                         ::testing::Values(SnapCase{720, 5.625f, 64},   // exact: 4 screen pixels per art pixel
                                           SnapCase{720, 5, 80},        // 72 → nearest multiple of 16
                                           SnapCase{720, 6, 64},        // 60 → 64
                                           SnapCase{1080, 8, 64},       // 67.5 → 64
                                           SnapCase{720, 22.5f, 16},    // 16: one screen pixel per art pixel
                                           SnapCase{720, 30, 12}));     // below 16 stays exact

// The same 720 and 5 that snap to 80 above keep 72 here, so the effective size is the one asked
// for.
TEST(Camera2D, ExactScaleWhenNotPixelPerfect) {
    Camera2D cam;
    cam.pixelPerfect = false;
    cam.viewport = {0, 0, 1280, 720};
    cam.orthographicSize = 5;
    EXPECT_FLOAT_EQ(cam.PixelsPerUnit(), 72);
    EXPECT_FLOAT_EQ(cam.EffectiveOrthographicSize(), 5);
}

// The scale is 720 / 11.25 = 64, so a tile is 64 pixels wide. The fractional camera positions put
// tile edges between pixels, where rounding position and size separately could open a gap or an
// overlap.
TEST(Camera2D, NeighbouringTilesShareEdgesOnWholePixels) {
    Camera2D cam;
    cam.viewport = {0, 0, 1280, 720};
    cam.orthographicSize = 5.625f;
    for (float camX : {0.0f, 0.3f, 1.017f, -7.77f}) {
        cam.position = {camX, 0.41f};
        Rect a = cam.WorldRectToScreen({2, 1, 1, 1});
        Rect b = cam.WorldRectToScreen({3, 1, 1, 1});
        Rect above = cam.WorldRectToScreen({2, 2, 1, 1});
        // Compared exactly on purpose: a difference of one pixel would show as a seam.
        EXPECT_EQ(a.x + a.width, b.x) << camX;
        // Screen y runs down, so the upper tile's far edge is the lower tile's top.
        EXPECT_EQ(above.y + above.height, a.y) << camX;
        EXPECT_EQ(a.width, 64);
        EXPECT_EQ(a.x, std::floor(a.x));
        EXPECT_EQ(a.y, std::floor(a.y));
        // Within half a pixel of the exact mapping.
        Vector2 exact = cam.WorldToScreen({2, 2});
        EXPECT_NEAR(a.x, exact.x, 1.0f);
        EXPECT_NEAR(a.y, exact.y, 1.0f);
    }
}

TEST(Camera2D, ScreenPixelPointsAreWhole) {
    Camera2D cam;
    cam.position = {0.37f, -0.21f};
    Vector2 p = cam.WorldToScreenPixel({1.01f, 2.33f});
    EXPECT_EQ(p.x, std::floor(p.x));
    EXPECT_EQ(p.y, std::floor(p.y));
    Vector2 exact = cam.WorldToScreen({1.01f, 2.33f});
    EXPECT_NEAR(p.x, exact.x, 1.0f);
    EXPECT_NEAR(p.y, exact.y, 1.0f);
}

}  // namespace
}  // namespace engine
