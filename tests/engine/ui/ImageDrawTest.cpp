/*
 * Checks what images and texts send to the renderer, by comparing the null renderer's draw records
 * with rectangles worked out by hand. The NineSlice test calls SliceNine directly, the ImageDraw
 * tests place elements on the fixture's canvas and run a frame, and the InterfaceContent tests
 * load scenes from JSON with a Runtime of their own. Elements are placed with y up from the
 * lower-left corner, while records are in screen pixels with y down, so most expected y values
 * come from subtracting the element's top from the screen height.
 */
#include "UiFixture.h"

#include "engine/ui/NineSlice.h"

#include <nlohmann/json.hpp>

using namespace engine;
using uitest::UiFixture;

namespace {

// A failure inside this helper is reported at the helper's own line, so the text in what is the
// only clue to which rectangle was wrong.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3) << what;
}

class ImageDraw : public UiFixture {
protected:
    ImageDraw() {
        sprite.texture = renderer.PlaceholderTexture();
        sprite.rect = {10, 20, 48, 48};
    }
    Image* Panel(Rect r) {
        auto* image = Box("Panel", r)->GameObject().AddComponent<Image>();
        // The image keeps a pointer to the fixture's sprite, so a test that changes sprite.rect
        // later changes what this panel draws.
        image->sprite = &sprite;
        image->border = {8, 4, 12, 16};  // left, bottom, right, top
        return image;
    }
    // Runs a whole frame on each call, so a property changed between two calls shows in the second
    // result. The records are returned by value, and an earlier result survives the next frame.
    std::vector<DrawRecord> Drawn() {
        Frame();
        return renderer.LastFrame();
    }
    Sprite sprite;
};

TEST(NineSlice, CutsTheSpriteAndTheDestinationAtTheBorders) {
    SlicePiece p[9];
    // Arguments are the sprite rect, the borders (left, bottom, right, top), the destination, the
    // border scale and the output. Pieces run row by row from the top left, so 4 is the centre and
    // 8 the bottom right. The centre is 48 - 8 - 12 = 28 wide in the sprite and 200 - 20 = 180
    // wide on screen.
    ASSERT_EQ(SliceNine({10, 20, 48, 48}, {8, 4, 12, 16}, {100, 520, 200, 100}, {1, 1}, p), 9);
    // Rows top to bottom: the top border is 16 sprite pixels, the bottom one 4.
    ExpectRect(p[0].src, {10, 20, 8, 16}, "top-left src");
    ExpectRect(p[0].dst, {100, 520, 8, 16}, "top-left dst");
    ExpectRect(p[4].src, {18, 36, 28, 28}, "centre src");
    ExpectRect(p[4].dst, {108, 536, 180, 80}, "centre dst");
    ExpectRect(p[8].src, {46, 64, 12, 4}, "bottom-right src");
    ExpectRect(p[8].dst, {288, 616, 12, 4}, "bottom-right dst");

    // Both border pairs add up to 20 in a 10-pixel element, so each is halved: 8 and 12 become 4
    // and 6 across, 16 and 4 become 8 and 2 down. With no middle row or column only the corners
    // remain, and the bottom-right one is piece 3 instead of 8.
    ASSERT_EQ(SliceNine({10, 20, 48, 48}, {8, 4, 12, 16}, {0, 0, 10, 10}, {1, 1}, p), 4)
        << "borders wider than the element shrink together and the middle vanishes";
    ExpectRect(p[0].dst, {0, 0, 4, 8}, "shrunk top-left");
    ExpectRect(p[3].dst, {4, 8, 6, 2}, "shrunk bottom-right");
    ExpectRect(p[0].src, {10, 20, 8, 16}, "the sprite's corners stay whole");

    // Top and bottom borders use up all 32 sprite rows, yet at scale 2 they cover only 64 of the
    // 96 destination pixels. The 32 left over need some source, hence the single line at y 15.
    ASSERT_EQ(SliceNine({0, 0, 48, 32}, {16, 16, 16, 16}, {0, 0, 240, 96}, {2, 2}, p), 9)
        << "borders that fill the sprite's height still leave no gap in a taller element";
    ExpectRect(p[3].src, {0, 15, 16, 1}, "the middle row stretches the top border's last line");
    ExpectRect(p[3].dst, {0, 32, 32, 32}, "middle-left dst");
}

TEST_F(ImageDraw, NineSliceDrawsNineTexturesThatTileTheRect) {
    Panel({100, 100, 200, 100});
    auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 9u);
    // The cut lines on screen: the panel's top is at 720 - 200 = 520, the borders 8 and 12 cut at
    // x 108 and 288, and 16 and 4 cut at y 536 and 616. Neighbouring pieces share a line, so a
    // match proves there is no gap or overlap.
    const float xs[4] = {100, 108, 288, 300}, ys[4] = {520, 536, 616, 620};
    for (int i = 0; i < 9; ++i) {
        int row = i / 3, col = i % 3;
        EXPECT_EQ(drawn[i].kind, DrawKind::Texture);
        EXPECT_EQ(drawn[i].texture, sprite.texture);
        ExpectRect(drawn[i].dst, {xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]},
                   "piece " + std::to_string(i));
    }
}

TEST_F(ImageDraw, BordersFollowTheCanvasScale) {
    renderer.SetScreenSize({1920, 1080});
    Panel({100, 100, 200, 100});
    auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 9u);
    // The panel becomes (150, 780, 300, 150) on screen, with y from 1080 - 200 × 1.5, and the 8 by
    // 16 corner grows to 12 by 24.
    ExpectRect(drawn[0].dst, {150, 780, 12, 24}, "top-left corner ×1.5");
    ExpectRect(drawn[8].dst, {432, 924, 18, 6}, "bottom-right corner ×1.5");
}

TEST_F(ImageDraw, FillAmountKeepsTheLeftPart) {
    Image* bar = Panel({100, 100, 200, 100});
    bar->fillAmount = 0.5f;
    auto drawn = Drawn();
    // Half of 200 cuts at x 200. The right column starts at 288 and disappears, and the middle one
    // shrinks from 180 to 200 - 108 = 92, so borders are not squeezed by filling.
    ASSERT_EQ(drawn.size(), 6u) << "the right column is cut away";
    ExpectRect(drawn[1].dst, {108, 520, 92, 16}, "the top edge stops half-way");
    bar->fillAmount = 0;
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(ImageDraw, UnslicedSpritesStretchOrKeepTheirAspect) {
    Image* icon = Panel({100, 100, 100, 100});
    icon->border = {};
    // A 2:1 sprite in a square element, so stretching and fitting give different results: fitted
    // it is 100 by 50, moved down by 25 to stay centred.
    sprite.rect = {0, 0, 48, 24};
    auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    ExpectRect(drawn[0].dst, {100, 520, 100, 100}, "stretched");
    icon->preserveAspect = true;
    drawn = Drawn();
    ExpectRect(drawn[0].dst, {100, 545, 100, 50}, "fitted and centred");
    icon->preserveAspect = false;
    icon->fillAmount = 0.25f;
    ExpectRect(Drawn()[0].dst, {100, 520, 25, 100}, "filled a quarter");
}

TEST_F(ImageDraw, WithoutSpriteTheColourFillsTheRect) {
    Image* shade = Box("Shade", {0, 0, 1280, 720})->GameObject().AddComponent<Image>();
    shade->color = {0, 0, 0, 0.5f};
    auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].kind, DrawKind::Fill);
    EXPECT_EQ(drawn[0].color, shade->color);
    ExpectRect(drawn[0].dst, {0, 0, 1280, 720}, "whole screen");
}

TEST_F(ImageDraw, ElementsDrawInHierarchyOrderAndInactiveOnesNot) {
    // The red channel serves as a name tag, since a draw record is matched here by its colour
    // alone.
    auto fill = [&](const char* name, Rect r, SceneObject* parent, float red) {
        auto* image = Box(name, r, parent)->GameObject().AddComponent<Image>();
        image->color = {red, 0, 0, 1};
        return image;
    };
    Image* a = fill("A", {0, 0, 100, 100}, nullptr, 0.1f);
    fill("A1", {0, 0, 50, 50}, &a->GameObject(), 0.2f);
    Image* b = fill("B", {0, 0, 100, 100}, nullptr, 0.3f);
    fill("B1", {0, 0, 50, 50}, &b->GameObject(), 0.4f);
    auto reds = [&] {
        std::vector<float> out;
        for (const DrawRecord& r : Drawn()) out.push_back(r.color.r);
        return out;
    };
    EXPECT_EQ(reds(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
    b->GameObject().SetActive(false);
    EXPECT_EQ(reds(), (std::vector<float>{0.1f, 0.2f}));
    // Unlike the inactive B, which took B1 with it, a disabled component leaves the object's
    // children drawing.
    a->SetEnabled(false);
    EXPECT_EQ(reds(), (std::vector<float>{0.2f})) << "a disabled image hides only itself";
}

TEST_F(ImageDraw, TextScalesWithTheCanvasAndSitsAtItsAnchor) {
    renderer.SetScreenSize({1920, 1080});
    auto* label = Box("Score", {100, 100, 200, 100})->GameObject().AddComponent<Text>();
    label->text = "Hi";
    label->fontSize = 32;
    label->outlineWidth = 2;
    // Screen rect at ×1.5: (150, 780, 300, 150). The null renderer measures 2 chars × 48 / 2 + 2 × 3 outline.
    auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].kind, DrawKind::Text);
    EXPECT_EQ(drawn[0].text, "Hi");
    // The centre of the screen rect is (300, 855), and half of the 54-pixel text is 27.
    ExpectRect(drawn[0].dst, {300 - 27, 855 - 27, 54, 54}, "centred in the rect");
    label->alignment = TextAnchor::UpperLeft;
    ExpectRect(Drawn()[0].dst, {150, 780, 54, 54}, "upper left");
    label->alignment = TextAnchor::LowerRight;
    ExpectRect(Drawn()[0].dst, {450 - 54, 930 - 54, 54, 54}, "lower right");
    // The style carries the size in screen pixels, 32 × 1.5, and an unset font falls back to the
    // default one.
    EXPECT_EQ(label->StyleFor(FrameOf(label->GameObject())).size, 48);
    EXPECT_EQ(label->StyleFor(FrameOf(label->GameObject())).font, kDefaultFont);
}

}  // namespace

#include "engine/render/AssetLibrary.h"
#include "BuildPaths.h"
#include "tests/Succeeded.h"

namespace {

TEST(InterfaceContent, APanelFromTheUiAtlasDrawsInNineSlices) {
    Runtime rt{SKIPJACK_SOURCE_CONTENT};
    NullRenderer renderer{{1920, 1080}};
    rt.renderer = &renderer;
    rt.onBeginDraw = [&] { renderer.BeginFrame(Color::Black()); };
    rt.onRender = [&] {
        DrawInterface(rt.ActiveScene());
        renderer.EndFrame();
    };
    // Must come before loading, as the document refers to the components by their type names.
    RegisterInterface(rt.registry);
    // One number for border stands for all four sides. The title is anchored across the panel's
    // top edge with its pivot there too, so its upper edge coincides with the panel's.
    auto doc = nlohmann::json::parse(R"({"objects": [
      {"name": "Interface", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [
          {"type": "RectTransform", "sizeDelta": [400, 300]},
          {"type": "Image", "sprite": "atlases/ui#ui_panel", "border": 16}],
         "children": [{"name": "Title", "components": [
          {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 60]},
          {"type": "Text", "text": "Paused", "fontSize": 40, "alignment": "UpperCenter", "gradient": true}]}]}]}]})");
    ASSERT_TRUE(Succeeded(rt.LoadSceneFromDocument(doc, "scenes/Pause.json", "Pause")));
    rt.Step();
    const auto& drawn = renderer.LastFrame();
    ASSERT_EQ(drawn.size(), 10u) << "nine slices, then the title";
    EXPECT_EQ(drawn[0].dst.width, 24) << "a 16-pixel corner at ×1.5";
    EXPECT_EQ(drawn[9].text, "Paused");
    // The 300-high panel is 450 pixels at ×1.5, so its top lies 225 above the middle of the
    // screen, at y 315.
    EXPECT_NEAR(drawn[9].dst.y, 1080 / 2.0f - 225, 1e-3) << "the title hangs from the panel's top edge";
    // Done while both objects are alive: renderer is declared after rt and so is destroyed before
    // it.
    AssetLibrary::Release(rt);
}

TEST(InterfaceContent, AnUnknownAlignmentListsTheValidNames) {
    Runtime rt;
    RegisterInterface(rt.registry);
    auto doc = nlohmann::json::parse(R"({"objects": [{"name": "T", "components": [{"type": "Text", "alignment": "Middle"}]}]})");
    std::string error = FailureOf(rt.LoadSceneFromDocument(doc, "scenes/T.json", "T"));
    // The message must give the document, the JSON path to the field, the rejected value and the
    // accepted names; only the start of that list is compared, so adding names at its end keeps
    // the test valid.
    EXPECT_NE(error.find("scenes/T.json: /objects/0/components/0/alignment: unknown value \"Middle\" (valid: UpperLeft, "),
              std::string::npos)
        << error;
}

}  // namespace
