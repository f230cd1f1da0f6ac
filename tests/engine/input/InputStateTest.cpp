/*
 * Feeds single input events to an InputState and checks what a game would read from it: keys,
 * actions, pointers and gamepads. A frame opens with BeginFrame, which clears the pressed and
 * released edges but keeps what is held; events follow, and the queries see them at once. Pad
 * input reaches the keys only through ApplyGamepadToKeys, which has to run after the frame's pad
 * events. Some tests send events before BeginFrame so that the frame starts with something already
 * held.
 */
#include "engine/input/InputState.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Action = InputState::Action;

TEST(KeyNames, RoundTripAndCaseInsensitiveParse) {
    for (size_t i = 1; i < KeyCount; ++i) {
        auto k = static_cast<Key>(i);
        // KeyFromName returns an optional, which equals k only when it holds a value, so a name
        // that cannot be parsed fails here too.
        ASSERT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
    }
    EXPECT_EQ(KeyFromName("space"), Key::Space);
    EXPECT_EQ(KeyName(Key::LeftArrow), "LeftArrow");
    EXPECT_EQ(KeyName(Key::Digit7), "7");
    EXPECT_EQ(KeyFromName("None"), std::nullopt);
    EXPECT_EQ(KeyFromName("Spce"), std::nullopt);
    // Checks the separator as well as the names, since the list is shown to people in error
    // messages.
    EXPECT_NE(ValidKeyNames().find("Escape, Backspace"), std::string::npos);
}

TEST(InputStateKeys, PressAndReleaseInOneFrameKeepsBothEdges) {
    InputState s;
    s.BeginFrame();
    // Down and up arrive in the same frame. The edges are kept apart from the held state, so a tap
    // shorter than a frame still makes the player jump, although the key reads as not held.
    s.SetKey(Key::Space, true);
    s.SetKey(Key::Space, false);
    EXPECT_TRUE(s.GetKeyDown(Key::Space));
    EXPECT_TRUE(s.GetKeyUp(Key::Space));
    EXPECT_FALSE(s.GetKey(Key::Space));
    EXPECT_TRUE(s.GetActionDown(Action::Jump));
    EXPECT_TRUE(s.GetActionUp(Action::Jump));
    s.BeginFrame();
    EXPECT_FALSE(s.GetKeyDown(Key::Space));
    EXPECT_FALSE(s.GetKeyUp(Key::Space));
    EXPECT_FALSE(s.GetActionDown(Action::Jump));
}

TEST(InputStateKeys, HeldAcrossFramesThenReleased) {
    InputState s;
    s.BeginFrame();
    s.SetKey(Key::D, true);
    s.SetKey(Key::D, true);  // a second down changes nothing
    EXPECT_TRUE(s.GetKeyDown(Key::D));
    // No events come in these frames: the held state carries over, while the pressed edge lasted
    // just the one frame.
    for (int f = 0; f < 3; ++f) {
        s.BeginFrame();
        EXPECT_TRUE(s.GetKey(Key::D));
        EXPECT_FALSE(s.GetKeyDown(Key::D));
        EXPECT_TRUE(s.GetAction(Action::Right));
        EXPECT_FALSE(s.GetActionDown(Action::Right));
    }
    s.BeginFrame();
    s.SetKey(Key::D, false);
    EXPECT_FALSE(s.GetKey(Key::D));
    EXPECT_TRUE(s.GetKeyUp(Key::D));
    EXPECT_TRUE(s.GetActionUp(Action::Right));
    s.BeginFrame();
    EXPECT_FALSE(s.GetKeyUp(Key::D));
    EXPECT_FALSE(s.GetAction(Action::Right));
}

TEST(InputStateKeys, ActionHeldByTwoKeysEndsWhenBothAreUp) {
    InputState s;
    // Both keys go down before BeginFrame, so they start the frame as held, with no pressed edge
    // left.
    s.SetKey(Key::A, true);
    s.SetKey(Key::LeftArrow, true);
    s.BeginFrame();
    s.SetKey(Key::A, false);
    EXPECT_TRUE(s.GetAction(Action::Left));
    // An action is held while any of its keys is, so letting go of A alone must not count as the
    // end of moving left.
    EXPECT_FALSE(s.GetActionUp(Action::Left));
    s.SetKey(Key::LeftArrow, false);
    EXPECT_TRUE(s.GetActionUp(Action::Left));
}

TEST(InputStatePointers, HoldOneWhileTappingAnother) {
    InputState s;
    s.BeginFrame();
    s.PointerDown(1, {100, 600});
    ASSERT_EQ(s.Pointers().size(), 1u);
    EXPECT_TRUE(s.Pointers()[0].pressedThisFrame);

    s.BeginFrame();
    s.PointerMove(1, {110, 600});
    s.PointerDown(2, {1100, 500});
    ASSERT_EQ(s.Pointers().size(), 2u);
    const Pointer* held = s.FindPointer(1);
    const Pointer* tap = s.FindPointer(2);
    ASSERT_TRUE(held && tap);
    EXPECT_TRUE(held->down);
    EXPECT_FALSE(held->pressedThisFrame);
    EXPECT_EQ(held->position, Vector2(110, 600));
    EXPECT_TRUE(tap->pressedThisFrame);

    s.BeginFrame();
    s.PointerUp(2, {1102, 501});
    // Looked up again instead of reusing the earlier pointer, as the pointer list changes from
    // frame to frame.
    tap = s.FindPointer(2);
    ASSERT_NE(tap, nullptr);
    // A lifted pointer stays listed for the rest of its frame, with down false and its last
    // position, so readers can see where it ended. The next BeginFrame removes it.
    EXPECT_TRUE(tap->releasedThisFrame);
    EXPECT_FALSE(tap->down);
    EXPECT_EQ(tap->position, Vector2(1102, 501));
    EXPECT_TRUE(s.FindPointer(1)->down);
    EXPECT_FALSE(s.FindPointer(1)->releasedThisFrame);

    s.BeginFrame();
    ASSERT_EQ(s.Pointers().size(), 1u);
    EXPECT_EQ(s.Pointers()[0].id, 1);
    EXPECT_TRUE(s.Pointers()[0].down);
}

TEST(InputStatePointers, TapWithinOneFrameAndIgnoredEvents) {
    InputState s;
    s.BeginFrame();
    s.PointerMove(0, {5, 5});  // the mouse moving with no button down is no pointer
    // Neither an up without a down nor an id just past the allowed range may create an entry.
    s.PointerUp(3, {5, 5});
    s.PointerDown(MaxPointerId + 1, {5, 5});
    EXPECT_TRUE(s.Pointers().empty());
    s.PointerDown(0, {10, 20});
    s.PointerUp(0, {10, 20});
    ASSERT_EQ(s.Pointers().size(), 1u);
    // Both flags are set on a single entry, so a tap within one frame is not lost.
    EXPECT_TRUE(s.Pointers()[0].pressedThisFrame);
    EXPECT_TRUE(s.Pointers()[0].releasedThisFrame);
    EXPECT_FALSE(s.Pointers()[0].down);
    s.BeginFrame();
    EXPECT_TRUE(s.Pointers().empty());
}

TEST(InputStateGamepad, ButtonsAndStickGiveActions) {
    struct Case {
        const char* what;
        GamepadButton button;
        GamepadAxis axis;
        float value;  // used when button is Count
        // GamepadButton::Count marks a row that moves a stick instead of pressing a button. In
        // button rows axis and value are not used.
        Action action;
    };
    const Case cases[] = {
        {"stick left", GamepadButton::Count, GamepadAxis::LeftX, -0.6f, Action::Left},
        {"stick right", GamepadButton::Count, GamepadAxis::LeftX, 0.6f, Action::Right},
        {"stick down", GamepadButton::Count, GamepadAxis::LeftY, 0.9f, Action::Down},
        {"dpad left", GamepadButton::DpadLeft, {}, 0, Action::Left},
        {"dpad right", GamepadButton::DpadRight, {}, 0, Action::Right},
        {"dpad down", GamepadButton::DpadDown, {}, 0, Action::Down},
        {"south", GamepadButton::South, {}, 0, Action::Jump},
        {"west", GamepadButton::West, {}, 0, Action::Fire},
        {"east", GamepadButton::East, {}, 0, Action::Strike},
        {"north", GamepadButton::North, {}, 0, Action::Strike},
        {"start", GamepadButton::Start, {}, 0, Action::Pause},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputState s;
        s.ConnectGamepad(0);
        // Comes before the event, so that the pressed edge still stands when it is checked below.
        s.BeginFrame();
        if (c.button == GamepadButton::Count)
            s.SetGamepadAxis(0, c.axis, c.value);
        else
            s.SetGamepadButton(0, c.button, true);
        // Goes through every action, not just the expected one, so an input that sets off a second
        // action fails as well.
        for (size_t a = 0; a < InputState::ActionCount; ++a)
            EXPECT_EQ(s.GetAction(static_cast<Action>(a)), static_cast<Action>(a) == c.action) << a;
        EXPECT_TRUE(s.GetActionDown(c.action));
    }
}

TEST(InputStateGamepad, StickInsideDeadZoneIsNoAction) {
    InputState s;
    s.ConnectGamepad(0);
    s.SetGamepadAxis(0, GamepadAxis::LeftX, -0.49f);
    // Exactly 0.5 is still inside the dead zone. The stick has to go past it, as the 0.6 in the
    // table above does.
    s.SetGamepadAxis(0, GamepadAxis::LeftY, 0.5f);
    EXPECT_FALSE(s.GetAction(Action::Left));
    EXPECT_FALSE(s.GetAction(Action::Down));
    s.SetGamepadAxis(0, GamepadAxis::LeftY, -1.0f);  // up on the stick is not jump
    EXPECT_FALSE(s.GetAction(Action::Jump));
}

TEST(InputStateGamepad, EventsForUnconnectedPadsAreDropped) {
    InputState s;
    s.SetGamepadButton(0, GamepadButton::South, true);
    // Slots run from 0 to MaxGamepads - 1, so this is the first one that does not exist.
    s.ConnectGamepad(MaxGamepads);
    EXPECT_TRUE(s.Gamepads().empty());
    EXPECT_FALSE(s.GetAction(Action::Jump));
}

TEST(InputStateGamepad, PadFeedsTheKeysThePlayerReads) {
    InputState s;
    s.ConnectGamepad(0);
    s.BeginFrame();
    s.SetGamepadAxis(0, GamepadAxis::LeftX, -1.0f);
    s.SetGamepadButton(0, GamepadButton::South, true);
    s.SetGamepadButton(0, GamepadButton::Start, true);
    // Turns the pad's state into key presses: stick left becomes A, South becomes Space and Start
    // becomes Escape.
    s.ApplyGamepadToKeys();
    EXPECT_TRUE(s.GetKey(Key::A));
    EXPECT_TRUE(s.GetKeyDown(Key::A));
    EXPECT_TRUE(s.GetKeyDown(Key::Space));
    EXPECT_TRUE(s.GetKeyDown(Key::Escape));
    EXPECT_FALSE(s.GetKey(Key::LeftArrow));  // one key per action, so no action fires twice
    EXPECT_FALSE(s.GetKey(Key::P));

    // The pad still holds its buttons and the call is repeated, which must not give a second
    // pressed edge.
    s.BeginFrame();
    s.ApplyGamepadToKeys();
    EXPECT_TRUE(s.GetKey(Key::Space));
    EXPECT_FALSE(s.GetKeyDown(Key::Space));

    // The keyboard and the pad hold Space together: it stays down until both let go.
    s.BeginFrame();
    s.SetKey(Key::Space, true);
    // The pad lets go while the keyboard holds on, so this must not release the key. The up edge
    // comes with the keyboard's own release below, without another ApplyGamepadToKeys.
    s.SetGamepadButton(0, GamepadButton::South, false);
    s.ApplyGamepadToKeys();
    EXPECT_TRUE(s.GetKey(Key::Space));
    EXPECT_FALSE(s.GetKeyUp(Key::Space));
    s.SetKey(Key::Space, false);
    EXPECT_TRUE(s.GetKeyUp(Key::Space));

    // Unplugging releases what the pad held.
    s.BeginFrame();
    s.DisconnectGamepad(0);
    // This call notices that the pad is gone and lets go of its keys: A from the stick, and
    // Escape, which Start had held since the first frame.
    s.ApplyGamepadToKeys();
    EXPECT_TRUE(s.GetKeyUp(Key::A));
    EXPECT_TRUE(s.GetActionUp(Action::Left));
    EXPECT_FALSE(s.GetKey(Key::Escape));
}

TEST(InputStateGamepad, AxisValuesAreClamped) {
    InputState s;
    // Slot 2 works with slots 0 and 1 empty.
    s.ConnectGamepad(2);
    s.SetGamepadAxis(2, GamepadAxis::LeftTrigger, 7.0f);
    // NaN compares false with both limits and would slip through a plain clamp, so it has to be
    // turned into 0 separately.
    s.SetGamepadAxis(2, GamepadAxis::RightX, std::nanf(""));
    const Gamepad* pad = s.FindGamepad(2);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->Axis(GamepadAxis::LeftTrigger), 1.0f);
    EXPECT_EQ(pad->Axis(GamepadAxis::RightX), 0.0f);
}

}  // namespace
}  // namespace engine
