/*
 * Checks which graphic, and which selectable, InterfaceSystem picks for a screen point. Each test
 * lays overlapping boxes on the fixture's canvas in reference pixels with y up, and At turns a
 * point of that space into the screen pixel to probe. The expected winner follows drawing order,
 * so the order in which the boxes are created is part of each test. No frame is run: the queries
 * answer from the scene as it stands.
 */
#include "UiFixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

class HitTest : public UiFixture {
protected:
    Image* MakeImage(const char* name, Rect r, SceneObject* parent = nullptr) {
        return Box(name, r, parent)->GameObject().AddComponent<Image>();
    }
    // Reference and screen pixels agree at 1280×720; y is flipped.
    static Vector2 At(float x, float y) { return {x, 720 - y}; }
};

TEST_F(HitTest, TopmostGraphicWins) {
    Image* a = MakeImage("A", {0, 0, 200, 200});
    Image* a1 = MakeImage("A1", {50, 50, 100, 100}, &a->GameObject());
    Image* b = MakeImage("B", {120, 120, 200, 200});

    EXPECT_EQ(System().GraphicAt(At(10, 10)), a);
    EXPECT_EQ(System().GraphicAt(At(60, 60)), a1) << "a child is drawn over its parent";
    // This point lies in all three boxes: A covers 0..200 on both axes, A1 50..150 and B 120..320.
    EXPECT_EQ(System().GraphicAt(At(130, 130)), b) << "a later sibling is drawn over the earlier one's children";
    EXPECT_EQ(System().GraphicAt(At(500, 500)), nullptr);

    // Each way of taking B out is undone before the next is tried, so each check has a single
    // cause and A1, next in drawing order, must take over.
    b->GameObject().SetActive(false);
    EXPECT_EQ(System().GraphicAt(At(130, 130)), a1) << "inactive objects are not hit";
    b->GameObject().SetActive(true);
    b->raycastTarget = false;
    EXPECT_EQ(System().GraphicAt(At(130, 130)), a1) << "graphics that do not catch pointers are skipped";
    b->raycastTarget = true;
    b->SetEnabled(false);
    EXPECT_EQ(System().GraphicAt(At(130, 130)), a1) << "disabled graphics are skipped";

    a->GameObject().SetActive(false);
    EXPECT_EQ(System().GraphicAt(At(60, 60)), nullptr) << "children of an inactive object are not hit";
}

TEST_F(HitTest, LabelsDoNotCatchPointersUnlessAsked) {
    Image* under = MakeImage("Under", {0, 0, 100, 100});
    auto* label = Box("Label", {0, 0, 100, 100})->GameObject().AddComponent<Text>();
    label->text = "Play";
    EXPECT_EQ(System().GraphicAt(At(50, 50)), under);
    label->raycastTarget = true;
    EXPECT_EQ(System().GraphicAt(At(50, 50)), label);
}

TEST_F(HitTest, PointersGoToTheNearestSelectableAboveTheHitGraphic) {
    Button* play = MakeButton("Play", {0, 0, 200, 80});
    auto* label = Box("Label", {0, 0, 200, 80}, &play->GameObject())->GameObject().AddComponent<Text>();
    // Without this the hit would fall through to the button's own image, and the climb from a
    // child to its button would go untested.
    label->raycastTarget = true;
    EXPECT_EQ(System().SelectableAt(At(10, 10)), play) << "the label on the button hands the pointer to it";

    Image* panel = MakeImage("Panel", {0, 0, 100, 100});
    EXPECT_EQ(System().GraphicAt(At(10, 10)), panel);
    EXPECT_EQ(System().SelectableAt(At(10, 10)), nullptr) << "a panel over the button shields it";
    EXPECT_EQ(System().SelectableAt(At(150, 10)), play);
}

TEST_F(HitTest, HigherCanvasGetsThePointerFirst) {
    SceneObject* overlayObject = Scene().CreateObject("Overlay");
    overlayObject->AddComponent<Canvas>()->sortingOrder = 10;
    Image* over = MakeImage("Blocker", {0, 0, 100, 100}, overlayObject);
    Image* base = MakeImage("Base", {0, 0, 100, 100});  // made later, on the lower canvas
    EXPECT_EQ(System().GraphicAt(At(50, 50)), over);
    // On one canvas the later Base would win by creation order; across canvases the order 20
    // against 10 decides.
    canvas->sortingOrder = 20;
    EXPECT_EQ(System().GraphicAt(At(50, 50)), base);
    canvas->SetEnabled(false);
    EXPECT_EQ(System().GraphicAt(At(50, 50)), over) << "a disabled canvas neither draws nor catches";
}

}  // namespace
