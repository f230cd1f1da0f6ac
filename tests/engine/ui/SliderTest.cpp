/*
 * Checks that a slider turns pointer positions into values, reports changes by name and moves its
 * fill and handle to match. The fixture builds a 400-pixel slider wired to Target.Jump, and each
 * call lands in the shared Calls journal. Pointer events are fed inside Frame, between the start
 * of input and the step that handles them.
 */
#include "UiFixture.h"

using namespace engine;
using uitest::Calls;
using uitest::UiFixture;

namespace {

class SliderTest : public UiFixture {
protected:
    SliderTest() {
        // Creates the object that the change event looks up by the name "Target".
        Target();
        RectTransform* area = Box("Volume", {100, 100, 400, 40});
        area->GameObject().AddComponent<Image>();
        slider = area->GameObject().AddComponent<Slider>();
        fill = Element("Fill", &area->GameObject(), {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
        handle = Element("Handle", &area->GameObject(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 40});
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->onValueChanged.Bind("Target", "Jump");
    }
    // The slider spans screen x 100..500 at y 600..640.
    static Vector2 AtX(float x) { return {x, 620}; }
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
};

TEST_F(SliderTest, DraggingSetsTheValueAndMovesFillAndHandle) {
    // Value is (x - 100) / 400, so x 200 gives 0.25 and the fill is a quarter of 400 wide.
    Frame([&] { input.PointerDown(1, AtX(200)); });
    EXPECT_NEAR(slider->value, 0.25f, 1e-5);
    EXPECT_NEAR(fill->ScreenRect().width, 100, 1e-3);
    EXPECT_NEAR(handle->ScreenRect().Center().x, 200, 1e-3);
    Frame([&] { input.PointerMove(1, AtX(400)); });
    EXPECT_NEAR(slider->value, 0.75f, 1e-5);
    Frame([&] { input.PointerMove(1, AtX(900)); });
    EXPECT_EQ(slider->value, 1) << "dragging past the end clamps";
    EXPECT_TRUE(slider->IsDragged());
    Frame([&] { input.PointerUp(1, AtX(900)); });
    EXPECT_FALSE(slider->IsDragged());
    // The three values are 0.25, 0.75 and 1; releasing at the clamped end adds no report.
    EXPECT_EQ(Calls().size(), 3u) << "one change report per new value";
    Frame([&] { input.PointerMove(1, AtX(100)); });
    EXPECT_EQ(slider->value, 1) << "a released pointer no longer drags";
}

TEST_F(SliderTest, ValueRunsFromMinToMax) {
    slider->minValue = 10;
    slider->maxValue = 20;
    // Brings the value into the new range, since assigning the limits is a plain field write.
    slider->SetValue(10);
    Frame([&] { input.PointerDown(0, AtX(300)); });
    EXPECT_NEAR(slider->value, 15, 1e-4);
    EXPECT_NEAR(slider->NormalizedValue(), 0.5f, 1e-5);
    slider->SetValue(99);
    EXPECT_EQ(slider->value, 20);
}

TEST_F(SliderTest, NotInteractableOnlyShowsItsValue) {
    slider->interactable = false;
    Frame([&] { input.PointerDown(1, AtX(400)); });
    EXPECT_EQ(slider->value, 0);
    EXPECT_TRUE(Calls().empty());
    // Writing the field directly skips SetValue, so the fill and handle are read only after a
    // frame has let them follow.
    slider->value = 0.5f;  // a loading bar set from code
    Frame();
    EXPECT_NEAR(fill->ScreenRect().width, 200, 1e-3);
    EXPECT_NEAR(handle->ScreenRect().Center().x, 300, 1e-3);
}

}  // namespace
