/*
 * Drives the touch dispatcher and a scene button with made-up pointer input, from the press on the
 * screen to the click action. Each Frame() opens an input frame, feeds it events and steps the
 * runtime; the pad then finds the collider under the point and passes the event to the button. The
 * tests read the result from the click count, the shown sprite, the pad's pointer number and the
 * drag events. Press and release go into separate frames, as they would from a real finger.
 */
#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/rewards/SceneButton.h"
#include "game/rewards/TouchPadS.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game;

namespace {

class TouchPadTest : public ::testing::Test {
protected:
    TouchPadTest() {
        rt.input = &input;
        engine::Scene& scene = rt.ActiveScene();
        SceneObject* cam = scene.CreateObject("Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<engine::Camera>();
        pad = scene.CreateObject("TouchPad")->AddComponent<TouchPadS>();
        SceneObject* b = scene.CreateObject("Spin");
        b->AddComponent<engine::SpriteRenderer>();
        // The box reaches one unit to each side of the world origin, so a pointer at centre lands
        // on it.
        b->AddComponent<engine::BoxCollider2D>()->size = {2, 2};
        button = b->AddComponent<SceneButton>();
        button->normalSprite = &normal;
        button->pressedSprite = &pressed;
        button->clickEventAction = [this](SceneButton&) { ++clicks; };
        // One frame without events lets the components start before a test sends its first press.
        Frame();
    }
    // Events must come after BeginFrame(), which opens the new input frame, and before Step(), in
    // which the components read them. Called without events, it just lets one frame pass.
    void Frame(const std::function<void()>& events = {}) {
        input.BeginFrame();
        if (events) events();
        rt.Step();
    }
    const engine::Sprite* Shown() const { return button->GameObject().GetComponent<engine::SpriteRenderer>()->sprite; }

    engine::Runtime rt;
    engine::InputState input;
    TouchPadS* pad = nullptr;
    SceneButton* button = nullptr;
    engine::Sprite normal, pressed;
    int clicks = 0;
    // Half of each side: 1280 / 2 = 640 and 720 / 2 = 360.
    const Vector2 centre{640, 360};  // the world origin on a 1280×720 screen
};

TEST_F(TouchPadTest, APressAndReleaseOnTheButtonClicksOnce) {
    Frame([&] { input.PointerDown(engine::MousePointerId, centre); });
    EXPECT_TRUE(button->pDown);
    EXPECT_EQ(Shown(), &pressed);
    // The pad holds the number of the pointer that pressed until its release, then goes back to
    // -1.
    EXPECT_EQ(pad->pointerID, TouchPadS::MousePointer);
    Frame([&] { input.PointerUp(engine::MousePointerId, centre); });
    EXPECT_EQ(clicks, 1) << "the release reaches the button twice (press list and under the point): one click";
    EXPECT_EQ(Shown(), &normal);
    EXPECT_EQ(pad->pointerID, -1);
}

TEST_F(TouchPadTest, ANotInteractableButtonIgnoresEvenTheReleaseOfAnEarlierPress) {
    // The input numbers fingers from 1 and the pad from 0, so finger 2 is reported as 1.
    Frame([&] { input.PointerDown(2, centre); });
    EXPECT_EQ(pad->pointerID, 1) << "fingers report their number from 0";
    // Switched off between press and release, so the release belongs to a press that was accepted;
    // the second pair below begins with the button already off.
    button->interactable = false;
    Frame([&] { input.PointerUp(2, centre); });
    EXPECT_EQ(clicks, 0);
    Frame([&] { input.PointerDown(2, centre); });
    Frame([&] { input.PointerUp(2, centre); });
    EXPECT_EQ(clicks, 0);
}

TEST_F(TouchPadTest, AToggleStaysPressedUntilTheNextPress) {
    button->canFixed = true;
    // The first tap latches the button and the second lets it go. Both count as clicks, hence 2 at
    // the end.
    for (int i = 0; i < 2; ++i) {
        Frame([&] { input.PointerDown(engine::MousePointerId, centre); });
        Frame([&] { input.PointerUp(engine::MousePointerId, centre); });
        EXPECT_EQ(button->Pressed(), i == 0);
        EXPECT_EQ(Shown(), i == 0 ? &pressed : &normal);
    }
    EXPECT_EQ(clicks, 2);
}

TEST_F(TouchPadTest, DragMessagesFollowThePointerOnAndOffTheButton) {
    std::vector<std::string> log;
    button->DragBeginEvent += [&](const TouchPadEventArgs&) { log.push_back("begin"); };
    button->DragExitEvent += [&](const TouchPadEventArgs&) { log.push_back("exit"); };
    button->DragEnterEvent += [&](const TouchPadEventArgs&) { log.push_back("enter"); };
    Frame([&] { input.PointerDown(1, centre); });
    // This point is 560 pixels right of the centre, well off the button, while the finger stays
    // down. That gives an exit and not a release.
    Frame([&] { input.PointerMove(1, {1200, 100}); });
    Frame([&] { input.PointerMove(1, centre); });
    Frame([&] { input.PointerUp(1, centre); });
    // Lifting the finger on the button adds no further exit or enter.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "exit", "enter"}));
}

TEST_F(TouchPadTest, ATouchOnAnInterfacePanelInFrontDoesNotReachTheButton) {
    engine::Scene& scene = rt.ActiveScene();
    SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    SceneObject* panel = scene.CreateObject("Panel", canvas);
    auto* r = panel->AddComponent<engine::RectTransform>();
    // Anchors from 0 to 1 with no extra size stretch the panel over its whole parent, so it covers
    // the button wherever that is drawn.
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    panel->AddComponent<engine::Image>();
    // Lets the new canvas and panel go through a frame before the press has to be tested against
    // them.
    Frame();
    Frame([&] { input.PointerDown(engine::MousePointerId, centre); });
    Frame([&] { input.PointerUp(engine::MousePointerId, centre); });
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->pDown);
    panel->SetActive(false);
    Frame([&] { input.PointerDown(engine::MousePointerId, centre); });
    Frame([&] { input.PointerUp(engine::MousePointerId, centre); });
    EXPECT_EQ(clicks, 1) << "with the panel gone the button is reached again";
}

TEST_F(TouchPadTest, ASecondDispatcherDestroysItself) {
    SceneObject* second = rt.ActiveScene().CreateObject("Second");
    second->AddComponent<TouchPadS>();
    Frame();
    // The dispatcher that started first stays the instance; the later one takes its whole object
    // with it, within one frame.
    EXPECT_EQ(TouchPadS::Instance, pad);
    EXPECT_EQ(rt.ActiveScene().Find("Second"), nullptr);
}

}  // namespace
