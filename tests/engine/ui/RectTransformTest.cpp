/*
 * Checks how anchors, pivot, position and size turn into screen rectangles, and how the canvas
 * scale follows the screen size. Elements are described in reference pixels with y up, and results
 * are compared in screen pixels with y down. Screen rectangles are worked out when asked for: the
 * tests change the screen size or a parent's scale and read the new result without running a
 * frame.
 */
#include "UiFixture.h"

#include <cmath>

using namespace engine;
using uitest::UiFixture;

namespace {

class Layout : public UiFixture {};

void ExpectLayoutRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3) << what;
}

// One placement with its expected rectangle on two screens; the name labels both the element and
// any failure.
struct PlacementCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect at1280x720;   // screen pixels, top-left corner
    Rect at2400x1080;  // a wide phone: height matched, scale 1.5, canvas 1600×720
};

// Worked through for the off-centre pivot at 1280×720: the size is 1280 - 100 by 720 - 50, or 1180
// by 670. The pivot sits at (320 + 10, 540 - 10), so the left edge is 330 - 0.25 × 1180 = 35 and
// the top is 530 + 0.25 × 670 = 697.5 from below, which is 22.5 from above.
const PlacementCase kPlacements[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
     {540, 310, 200, 100}, {1050, 465, 300, 150}},
    {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {20, 20}, {96, 96},
     {20, 604, 96, 96}, {30, 906, 144, 144}},
    {"lower-right corner", {1, 0}, {1, 0}, {1, 0}, {-20, 20}, {96, 96},
     {1164, 604, 96, 96}, {2226, 906, 144, 144}},
    {"top bar stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 60},
     {20, 10, 1240, 60}, {30, 15, 2340, 90}},
    {"stretched both ways, pivot off centre", {0, 0}, {1, 1}, {0.25f, 0.75f}, {10, -10}, {-100, -50},
     {35, 22.5f, 1180, 670}, {52.5f, 33.75f, 2250, 1005}},
    {"middle half stretched", {0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0}, {0, 40}, {0, 50},
     {320, 270, 640, 50}, {600, 405, 1200, 75}},
};

TEST_F(Layout, AnchorsPivotAndSizeGiveScreenRectsAtTwoScreenSizes) {
    // Matching height alone gives the wide screen a scale of 1080 / 720 = 1.5; at 1280×720 the
    // scale is 1 whatever the match.
    canvas->match = 1;
    for (const PlacementCase& c : kPlacements) {
        RectTransform* e = Element(c.name, nullptr, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        renderer.SetScreenSize({1280, 720});
        ExpectLayoutRect(e->ScreenRect(), c.at1280x720, std::string(c.name) + " at 1280x720");
        renderer.SetScreenSize({2400, 1080});
        ExpectLayoutRect(e->ScreenRect(), c.at2400x1080, std::string(c.name) + " at 2400x1080");
    }
}

TEST(CanvasScale, FollowsWidthOrHeightByMatch) {
    // For 2400×1080 the width ratio is 1.875 and the height ratio 1.5. A match of 0.5 gives their
    // geometric mean, about 1.677, not the average 1.6875. A match of 7 counts as 1, and an empty
    // screen gives 1 instead of 0.
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1280, 720}, 0.5f, 1},          {{1920, 1080}, 0.5f, 1.5f},  {{1920, 1080}, 0, 1.5f},
        {{2400, 1080}, 1, 1.5f},         {{2400, 1080}, 0, 1.875f},   {{2400, 1080}, 0.5f, std::sqrt(1.875f * 1.5f)},
        {{640, 360}, 0.5f, 0.5f},        {{2400, 1080}, 7, 1.5f},     {{0, 0}, 0.5f, 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas::ScaleFor(c.screen, {1280, 720}, c.match), c.scale, 1e-4)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST_F(Layout, CanvasSizeAndPointConversion) {
    renderer.SetScreenSize({2400, 1080});
    canvas->match = 1;
    EXPECT_NEAR(canvas->CanvasSize().x, 1600, 1e-3);
    EXPECT_NEAR(canvas->CanvasSize().y, 720, 1e-3);
    // The screen's bottom row is canvas y 0, and 150 / 1.5 gives x 100.
    Vector2 p = canvas->ScreenToCanvas({150, 1080});
    EXPECT_NEAR(p.x, 100, 1e-3);
    EXPECT_NEAR(p.y, 0, 1e-3);
}

TEST_F(Layout, ChildrenSitInTheirParentAndScaleAboutItsPivot) {
    RectTransform* panel = Element("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    RectTransform* close = Element("Close", &panel->GameObject(), {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50});
    ExpectLayoutRect(panel->ScreenRect(), {440, 260, 400, 200}, "panel");
    ExpectLayoutRect(close->ScreenRect(), {780, 270, 50, 50}, "close button in the panel's top-right corner");

    // The panel's centre (640, 360) stays put while everything around it doubles, including the
    // close button's 10-pixel inset: its right edge lands at 1040 - 20 = 1020.
    panel->GetTransform().SetLocalScale({2, 2, 1});
    ExpectLayoutRect(panel->ScreenRect(), {240, 160, 800, 400}, "panel scaled about its centre");
    ExpectLayoutRect(close->ScreenRect(), {920, 180, 100, 100}, "the child scales with it");
    EXPECT_NEAR(close->Size().x, 50, 1e-4) << "layout size is before scaling";
}

TEST_F(Layout, ObjectsWithoutRectTransformPassTheirParentsRectThrough) {
    // A plain scene object between canvas and element, as used for grouping; the element must
    // still find the canvas's corner.
    SceneObject* group = Scene().CreateObject("Group", canvasObject);
    RectTransform* e = Element("E", group, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});
    ExpectLayoutRect(e->ScreenRect(), {1270, 0, 10, 10}, "top-right corner of the canvas");
}

TEST_F(Layout, WithoutRendererTheScreenIs1280x720AndOutsideACanvasTheScaleIsOne) {
    rt.renderer = nullptr;
    RectTransform* e = Element("E", nullptr, {1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 50});
    ExpectLayoutRect(e->ScreenRect(), {1180, 670, 100, 50}, "headless");
    renderer.SetScreenSize({1920, 1080});
    rt.renderer = &renderer;
    // Created without a parent, so no canvas lies above it. On the same screen a canvas would
    // scale by 1.5, but here 50 stays 50 and y is 1080 - 50.
    SceneObject* loose = Scene().CreateObject("Loose");
    auto* l = loose->AddComponent<RectTransform>();
    l->anchorMin = l->anchorMax = l->pivot = {0, 0};
    l->sizeDelta = {100, 50};
    ExpectLayoutRect(l->ScreenRect(), {0, 1030, 100, 50}, "no canvas: screen pixels");
}

}  // namespace
