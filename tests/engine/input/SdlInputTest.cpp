/*
 * Feeds SdlInput with hand-made SDL events and checks what it leaves in an InputState: keys,
 * pointers, gamepads and the quit request. Events arrive by two routes, straight through
 * HandleEvent or pushed on SDL's queue and drained by PollEvents; both write into the state they
 * are given. BeginFrame on that state marks a frame boundary, so tests call it between steps to
 * tell new presses and releases from what was held before. SDL's queue belongs to the whole
 * process, so the fixture empties it before a test starts.
 */
#include "engine/input/sdl/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/InputState.h"

namespace engine {
namespace {

class SdlInputTest : public ::testing::Test {
protected:
    // SDL counts how often a subsystem is started, so this one start is matched by one quit in
    // TearDownTestSuite.
    static void SetUpTestSuite() { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
    // Events left over from an earlier test, such as device notices from the virtual pad, would
    // otherwise be read by the next PollEvents.
    void SetUp() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

    // sym is what the layout types and scancode is the physical position. They are passed
    // separately so that a test can make them disagree. Fields not set here stay zero.
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = scancode;
        e.key.repeat = repeat;
        return e;
    }
    // With which left at 0 this is an ordinary mouse; SDL_TOUCH_MOUSEID marks a mouse event that
    // SDL made from a touch.
    static SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // x and y are fractions of the window, as SDL reports fingers. The default touch id only has
    // to differ from SDL_MOUSE_TOUCHID, which marks fingers made from the mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    // Both are built anew for each test, so held keys, finger ids and open pads do not carry over.
    SdlInput sdl;
    InputState state;
};

TEST_F(SdlInputTest, KeysIgnoreRepeatsAndFallBackToPosition) {
    sdl.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE), state);
    sdl.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT), state);
    EXPECT_TRUE(state.GetKeyDown(Key::Space));
    EXPECT_TRUE(state.GetKey(Key::LeftArrow));
    // In the same frame the first press would still count as GetKeyDown, and the check below could
    // not tell whether the repeat was ignored.
    state.BeginFrame();
    sdl.HandleEvent(KeyEvent(SDL_KEYUP, SDLK_SPACE, SDL_SCANCODE_SPACE), state);
    sdl.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE, 1), state);  // a repeat
    EXPECT_FALSE(state.GetKey(Key::Space));
    EXPECT_FALSE(state.GetKeyDown(Key::Space));
    // A letter key typing another script still reads as the letter at that position.
    sdl.HandleEvent(KeyEvent(SDL_KEYDOWN, 0x444, SDL_SCANCODE_A), state);
    EXPECT_TRUE(state.GetKey(Key::A));
}

TEST_F(SdlInputTest, MouseIsPointerZeroAndTouchMadeMouseEventsAreDropped) {
    // Neither of these may make a pointer: the first comes from a touch, the second is not the
    // left button.
    sdl.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 30, 40, SDL_TOUCH_MOUSEID), state);
    sdl.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 30, 40, 0, SDL_BUTTON_RIGHT), state);
    EXPECT_TRUE(state.Pointers().empty());
    sdl.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 30, 40), state);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 35;
    move.motion.y = 45;
    sdl.HandleEvent(move, state);
    // The same event again, now marked as made from a touch. If it were not dropped, the position
    // below would read 900 instead of 35.
    move.motion.which = SDL_TOUCH_MOUSEID;
    move.motion.x = 900;
    sdl.HandleEvent(move, state);
    const Pointer* mouse = state.FindPointer(MousePointerId);
    ASSERT_NE(mouse, nullptr);
    EXPECT_TRUE(mouse->down);
    EXPECT_EQ(mouse->position, Vector2(35, 45));
    sdl.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 36, 46), state);
    // A released pointer can still be found in the frame of its release.
    EXPECT_TRUE(state.FindPointer(MousePointerId)->releasedThisFrame);
}

TEST_F(SdlInputTest, FingersThroughTheQueueBecomePointersInPixels) {
    // Needed to turn fractions into pixels: 0.1 × 1000 = 100 and 0.8 × 500 = 400.
    sdl.SetWindowSize(1000, 500);
    SDL_Event a = Finger(SDL_FINGERDOWN, 101, 0.1f, 0.8f);
    SDL_Event b = Finger(SDL_FINGERDOWN, 202, 0.9f, 0.5f);
    SDL_Event bUp = Finger(SDL_FINGERUP, 202, 0.9f, 0.5f);
    SDL_Event c = Finger(SDL_FINGERDOWN, 303, 0.5f, 0.5f);
    SDL_Event synthetic = Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error, so only 1 will do.
    for (SDL_Event* e : {&a, &b, &synthetic}) ASSERT_EQ(SDL_PushEvent(e), 1) << SDL_GetError();
    sdl.PollEvents(state);
    ASSERT_EQ(state.Pointers().size(), 2u);  // the mouse-made finger is dropped
    // Pointer ids are small numbers given out in order of arrival, not SDL's finger ids: 101
    // becomes 1 and 202 becomes 2.
    EXPECT_EQ(state.Pointers()[0].id, 1);
    EXPECT_EQ(state.Pointers()[0].position, Vector2(100, 400));
    EXPECT_EQ(state.Pointers()[1].id, 2);

    state.BeginFrame();
    // The lift comes before the new press, so id 2 is already free when the third finger needs
    // one, all within one frame.
    for (SDL_Event* e : {&bUp, &c}) ASSERT_EQ(SDL_PushEvent(e), 1);
    sdl.PollEvents(state);
    // The lifted finger's id is free again and goes to the next finger.
    const Pointer* p2 = state.FindPointer(2);
    ASSERT_NE(p2, nullptr);
    EXPECT_TRUE(p2->down);
    // One pointer carries both marks: the release from the second finger and the press from the
    // third, which ends up down at 0.5 × 1000, 0.5 × 500.
    EXPECT_TRUE(p2->pressedThisFrame && p2->releasedThisFrame);
    EXPECT_EQ(p2->position, Vector2(500, 250));
    EXPECT_TRUE(state.FindPointer(1)->down);
}

TEST_F(SdlInputTest, MouseAsTouchUsesTheMouseMadeFingers) {
    // The roles swap in this mode: the real button event is ignored and the finger made from the
    // mouse counts, so one click gives one pointer and not two.
    sdl.SetMouseAsTouch(true);
    sdl.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 30, 40), state);
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), state);
    ASSERT_EQ(state.Pointers().size(), 1u);
    EXPECT_EQ(state.Pointers()[0].id, FirstFingerPointerId);
}

TEST_F(SdlInputTest, QuitAndFocusLoss) {
    sdl.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_d, SDL_SCANCODE_D), state);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    sdl.HandleEvent(focus, state);
    // No key-up was sent. Losing focus has to let the key go by itself, or it would stay held
    // while another window takes the keyboard.
    EXPECT_FALSE(state.GetKey(Key::D));
    EXPECT_FALSE(sdl.QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    sdl.HandleEvent(quit, state);
    EXPECT_TRUE(sdl.QuitRequested());
    EXPECT_FALSE(sdl.Rumble(1.0f, 100));  // no pad
}

// A virtual controller, plugged in, pressed and unplugged through SDL's own event queue.
TEST_F(SdlInputTest, VirtualGamepadHotPlug) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    int device = SDL_JoystickAttachVirtualEx(&desc);
    // Without virtual joystick support there is nothing to test here, so the test is skipped
    // rather than failed.
    if (device < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
    sdl.PollEvents(state);
    if (sdl.OpenGamepadCount() == 0) {
        SDL_JoystickDetachVirtual(device);
        GTEST_SKIP() << "the virtual joystick was not seen as a game controller";
    }
    ASSERT_EQ(state.Gamepads().size(), 1u);
    int slot = state.Gamepads()[0].id;

    // The virtual device is driven through its joystick, which SDL opened with the controller.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr);
    state.BeginFrame();
    ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1), 0);
    // -32768 is the lowest value of a 16-bit axis and must come out as exactly -1; dividing it by
    // 32767 would give about -1.00003.
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768), 0);
    sdl.PollEvents(state);
    // Reads the pad state that the poll has just stored, so it has to follow it. South acts as
    // Space and the stick held left as A.
    state.ApplyGamepadToKeys();
    const Gamepad* pad = state.FindGamepad(slot);
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->Button(GamepadButton::South));
    EXPECT_EQ(pad->Axis(GamepadAxis::LeftX), -1.0f);
    EXPECT_TRUE(state.GetKeyDown(Key::Space));
    EXPECT_TRUE(state.GetKey(Key::A));
    sdl.Rumble(0.5f, 50);  // the virtual pad may or may not rumble; it must not fail

    state.BeginFrame();
    // Read before the detach, because the poll below closes the pad and the joystick pointer must
    // not be used after that.
    SDL_JoystickID instance = SDL_JoystickInstanceID(joystick);
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
    sdl.PollEvents(state);
    // Run again with the pad gone so that the keys it held are let go: Space was down last frame
    // and must read as released in this one.
    state.ApplyGamepadToKeys();
    EXPECT_EQ(sdl.OpenGamepadCount(), 0) << "instance " << instance;
    EXPECT_TRUE(state.Gamepads().empty());
    EXPECT_TRUE(state.GetKeyUp(Key::Space));
}

}  // namespace
}  // namespace engine
