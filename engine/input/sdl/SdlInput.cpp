/*
 * Translates SDL events into calls on an InputState. PollEvents refreshes the touch screen flag
 * and drains SDL's queue through HandleEvent, which maps keys, buttons and axes to engine values,
 * converts positions to pixels and raises the quit and focus flags. Impl keeps what must last
 * between events: open controllers with their slots, touching fingers with their pointer ids, and
 * the window size. Controllers enter that table through device-added events, so polling has to run
 * before Rumble can reach one. The constructor starts SDL's controller subsystem, and the
 * destructor closes the controllers before stopping it.
 */
#include "engine/input/sdl/SdlInput.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"

namespace engine {
namespace {

// Maps by what the key types in the current layout. The ranges are mapped by offset, so 'c'
// becomes Key::A + 2; this needs the letters, digits and function keys of Key to be consecutive
// and in SDL's order.
Key KeyFromKeycode(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_INSERT: return Key::Insert;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_MINUS: return Key::Minus;
        case SDLK_EQUALS: return Key::Equals;
        case SDLK_COMMA: return Key::Comma;
        case SDLK_PERIOD: return Key::Period;
        case SDLK_SLASH: return Key::Slash;
        case SDLK_SEMICOLON: return Key::Semicolon;
        case SDLK_QUOTE: return Key::Quote;
        case SDLK_LEFTBRACKET: return Key::LeftBracket;
        case SDLK_RIGHTBRACKET: return Key::RightBracket;
        case SDLK_BACKSLASH: return Key::Backslash;
        case SDLK_BACKQUOTE: return Key::Backquote;
        // Key::None makes HandleEvent try the key's position instead.
        default: return Key::None;
    }
}

// Layouts whose letter keys type other scripts still play: their letters are read by position.
Key KeyFromScancode(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
    // SDL orders the digit scancodes 1 to 9 and then 0, so 0 needs its own test. This serves
    // layouts such as French, where the unshifted 1 key types '&'.
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return static_cast<Key>(static_cast<int>(Key::Digit1) + (s - SDL_SCANCODE_1));
    if (s == SDL_SCANCODE_0) return Key::Digit0;
    return Key::None;
}

// Names buttons by their place on the pad, which relies on the button label hint set in the
// constructor. Buttons without a case, such as the guide button and stick clicks, give nothing and
// are ignored.
std::optional<GamepadButton> ButtonFromSdl(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
        default: return std::nullopt;
    }
}

std::optional<GamepadAxis> AxisFromSdl(Uint8 a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::RightTrigger;
        default: return std::nullopt;
    }
}

}  // namespace

// Ties SDL's device and finger ids to the small slot and pointer numbers that InputState works
// with.
struct SdlInput::Impl {
    struct OpenPad {
        // SDL's id for this connection, carried by the removal, button and axis events. It differs
        // from the device index that the added event carries.
        SDL_JoystickID instance;
        // Owned by this entry: closed by RemovePad or the SdlInput destructor.
        SDL_GameController* controller;
        // In 0 .. MaxGamepads - 1 and unique among open pads. It is not the position in pads,
        // which shifts when an earlier pad is removed.
        int slot;
    };
    // Lasts from finger down to finger up. Touch device and finger id are matched together,
    // because a finger id has meaning only within its device.
    struct Finger {
        SDL_TouchID touch;
        SDL_FingerID finger;
        int pointer;
    };
    bool subsystemStarted = false;
    // Used for finger positions when an event's window cannot be found; SetWindowSize keeps both
    // at 1 or more.
    int windowWidth = 1280, windowHeight = 720;
    std::vector<OpenPad> pads;  // in connection order
    std::vector<Finger> fingers;

    // The pointer leads into the pads vector, so adding or erasing a pad invalidates it.
    OpenPad* FindPad(SDL_JoystickID instance) {
        for (OpenPad& p : pads)
            if (p.instance == instance) return &p;
        return nullptr;
    }

    // Opens the controller first, because its instance id is read from the opened device. From
    // there on, a path that does not store the controller has to close it.
    void AddPad(int deviceIndex, InputState& state) {
        SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
        if (!c) {
            Log::Warning("input: cannot open game controller {}: {}", deviceIndex, Log::Escape(SDL_GetError()));
            return;
        }
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        if (FindPad(id)) {  // already open: SDL's open count went up, bring it back down
            SDL_GameControllerClose(c);
            return;
        }
        // Takes the lowest free slot: with 0 and 2 in use the new pad gets 1, and pads already
        // open keep theirs.
        int slot = 0;
        while (slot < MaxGamepads &&
               std::any_of(pads.begin(), pads.end(), [&](const OpenPad& p) { return p.slot == slot; }))
            ++slot;
        // A pad beyond the limit gets no entry, so FindPad returns null for its later events and
        // they are dropped.
        if (slot == MaxGamepads) {
            SDL_GameControllerClose(c);
            return;
        }
        const char* name = SDL_GameControllerName(c);
        Log::Info("input: gamepad {} connected ({})", slot, Log::Escape(name ? name : "unnamed"));
        pads.push_back({id, c, slot});
        state.ConnectGamepad(slot);
    }

    void RemovePad(SDL_JoystickID instance, InputState& state) {
        OpenPad* p = FindPad(instance);
        if (!p) return;
        // Copied now because erasing the entry below leaves p dangling.
        int slot = p->slot;
        SDL_GameControllerClose(p->controller);
        std::erase_if(pads, [&](const OpenPad& o) { return o.instance == instance; });
        Log::Info("input: gamepad {} disconnected", slot);
        state.DisconnectGamepad(slot);
    }

    // Pointers are in drawn pixels, as the interface lays itself out. A high-density screen (a phone's
    // browser) has more of them than window units, in which SDL gives mouse positions.
    Vector2 FingerPosition(const SDL_TouchFingerEvent& f) const {
        // SDL gives finger positions as fractions of the window, so 0.5 across 1280 pixels becomes
        // 640.
        int w = windowWidth, h = windowHeight;
        if (SDL_Window* window = SDL_GetWindowFromID(f.windowID)) SDL_GetWindowSizeInPixels(window, &w, &h);
        return {f.x * static_cast<float>(w), f.y * static_cast<float>(h)};
    }
    static Vector2 MousePosition(Uint32 windowId, int x, int y) {
        Vector2 p{static_cast<float>(x), static_cast<float>(y)};
        SDL_Window* window = SDL_GetWindowFromID(windowId);
        if (!window) return p;
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GetWindowSizeInPixels(window, &pw, &ph);
        // Scales window units to pixels: x = 100 in a window 400 units and 800 pixels wide becomes
        // 200. The tests for a positive size prevent a division by zero.
        if (w > 0 && h > 0 && (pw != w || ph != h))
            p = {p.x * static_cast<float>(pw) / static_cast<float>(w), p.y * static_cast<float>(ph) / static_cast<float>(h)};
        return p;
    }

    // The pointer of a finger; a new finger takes the lowest free id (none when all are taken).
    std::optional<int> PointerOf(SDL_TouchID touch, SDL_FingerID finger, bool create) {
        for (const Finger& f : fingers)
            if (f.touch == touch && f.finger == finger) return f.pointer;
        // Motion and release do not create a pointer, so a finger that got no id when it touched
        // down stays ignored until it is lifted.
        if (!create) return std::nullopt;
        // With fingers 1 and 2 down, lifting 1 frees its id and the next touch gets 1 again. Id 0
        // is left to the mouse.
        for (int id = FirstFingerPointerId; id <= MaxPointerId; ++id) {
            if (std::none_of(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.pointer == id; })) {
                fingers.push_back({touch, finger, id});
                return id;
            }
        }
        return std::nullopt;
    }
};

SdlInput::SdlInput() : impl(std::make_unique<Impl>()) {
    // "0" makes SDL report buttons by position rather than by printed label, as ButtonFromSdl
    // expects. Default priority lets an environment variable or a stronger earlier hint win.
    SDL_SetHintWithPriority(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0", SDL_HINT_DEFAULT);
    // Read once, so a later change of the hint is not seen. When set, SDL also reports the mouse
    // as a finger, and HandleEvent uses those events in place of the mouse ones.
    mouseAsTouch = SDL_GetHintBoolean(SDL_HINT_MOUSE_TOUCH_EVENTS, SDL_FALSE);
#ifdef __EMSCRIPTEN__
    // A browser's touch screen becomes an SDL device only at its first touch, which would then land on
    // controls not yet shown: the page says up front whether there is one.
    browserTouch = EM_ASM_INT({
        return (typeof navigator !== 'undefined' && (navigator.maxTouchPoints || 0) > 0) ||
               (typeof window !== 'undefined' && 'ontouchstart' in window);
    }) != 0;
#endif
    // Failure is not fatal: keyboard, mouse and touch still work. The flag keeps the destructor
    // from stopping a subsystem that this object did not start.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        impl->subsystemStarted = true;
    else
        Log::Warning("input: gamepads unavailable: {}", Log::Escape(SDL_GetError()));
}

SdlInput::~SdlInput() {
    // Must come before the subsystem stops, since closing a controller needs it running.
    for (auto& p : impl->pads) SDL_GameControllerClose(p.controller);
    if (impl->subsystemStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::SetWindowSize(int width, int height) {
    // At least 1, so a zero size cannot collapse finger positions to 0.
    impl->windowWidth = std::max(1, width);
    impl->windowHeight = std::max(1, height);
}

int SdlInput::OpenGamepadCount() const { return static_cast<int>(impl->pads.size()); }

// Handles the queued events in order, so a press and release that both happened since the last
// call reach the state one after the other.
void SdlInput::PollEvents(InputState& state) {
    // A touch screen (not a touchpad) may be plugged in at any time.
    state.touchScreen = browserTouch;
    // Direct devices are screens; touchpads report an indirect type and do not count.
    for (int i = 0, n = SDL_GetNumTouchDevices(); i < n; ++i)
        if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT) state.touchScreen = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, state);
}

void SdlInput::HandleEvent(const SDL_Event& e, InputState& state) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quitRequested = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            focusLost = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                focusLost = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                int w = e.window.data1, h = e.window.data2;
                // The event's own size is in window units, so it serves only as a fallback when
                // the window cannot be found.
                if (SDL_Window* window = SDL_GetWindowFromID(e.window.windowID)) SDL_GetWindowSizeInPixels(window, &w, &h);
                SetWindowSize(w, h);
            }
            // Without this, a key held while switching windows would stay down. The loop skips key
            // value 0.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)  // the key-up events will go elsewhere
                for (size_t k = 1; k < KeyCount; ++k) state.SetKey(static_cast<Key>(k), false);
            if (onAppState && e.window.event == SDL_WINDOWEVENT_MINIMIZED) onAppState(false);
            if (onAppState && e.window.event == SDL_WINDOWEVENT_RESTORED) onAppState(true);
            break;
        // Mobile counterpart of minimize and restore: the callback gets false on entering the
        // background and true on returning. It may be unset, hence the test.
        case SDL_APP_DIDENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            if (onAppState) onAppState(e.type == SDL_APP_DIDENTERFOREGROUND);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key sends repeated key-down events; dropping them leaves just the real press
            // and release.
            if (e.key.repeat) break;
            Key k = KeyFromKeycode(e.key.keysym.sym);
            // On a Russian layout the key in the A position types a Cyrillic letter, which has no
            // Key, so its position gives Key::A.
            if (k == Key::None) k = KeyFromScancode(e.key.keysym.scancode);
            if (k != Key::None) state.SetKey(k, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also sends mouse events made from touches. Dropping them keeps a finger from
            // being counted a second time as the mouse, and with mouseAsTouch the mouse arrives as
            // a finger instead.
            if (mouseAsTouch || e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Vector2 p = Impl::MousePosition(e.button.windowID, e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                state.PointerDown(MousePointerId, p);
            else
                state.PointerUp(MousePointerId, p);
            break;
        }
        case SDL_MOUSEMOTION:
            // Movement is passed on whether or not the button is held, so the state can follow a
            // hovering mouse.
            if (mouseAsTouch || e.motion.which == SDL_TOUCH_MOUSEID) break;
            state.PointerMove(MousePointerId, Impl::MousePosition(e.motion.windowID, e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = e.tfinger;
            // The reverse case: touch events that SDL made from the mouse, which the mouse cases
            // have already handled.
            if (f.touchId == SDL_MOUSE_TOUCHID && !mouseAsTouch) break;
            // Only a finger down may claim a new pointer id.
            auto id = impl->PointerOf(f.touchId, f.fingerId, e.type == SDL_FINGERDOWN);
            if (!id) break;
            Vector2 p = impl->FingerPosition(f);
            if (e.type == SDL_FINGERDOWN) {
                state.PointerDown(*id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                state.PointerMove(*id, p);
            } else {
                state.PointerUp(*id, p);
                // Frees the id after the release has been reported, so the next new finger can
                // reuse it.
                std::erase_if(impl->fingers, [&](const Impl::Finger& g) { return g.pointer == *id; });
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here which is a device index; in the removal, button and axis events it is an
            // instance id, so the two must not be mixed.
            impl->AddPad(e.cdevice.which, state);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            impl->RemovePad(e.cdevice.which, state);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto* pad = impl->FindPad(e.cbutton.which);
            auto b = ButtonFromSdl(e.cbutton.button);
            if (pad && b) state.SetGamepadButton(pad->slot, *b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto* pad = impl->FindPad(e.caxis.which);
            auto a = AxisFromSdl(e.caxis.axis);
            // SDL's axis range is -32768 to 32767, so the lowest value divides to slightly below
            // -1. The clamp keeps it within -1 to 1, the range the replay parser accepts.
            if (pad && a) state.SetGamepadAxis(pad->slot, *a, std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f));
            break;
        }
        default:
            break;
    }
}

// Shakes the pad that has been connected longest. Returns false without a pad, for a strength that
// is not finite, or when SDL reports that the pad cannot rumble.
bool SdlInput::Rumble(float strength, uint32_t milliseconds) {
    // NaN would pass through the clamp unchanged, and converting it to an integer is undefined.
    if (impl->pads.empty() || !std::isfinite(strength)) return false;
    // Strength 0.5 gives 32767 and anything above 1 gives 65535. Both motors get the same level.
    auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    return SDL_GameControllerRumble(impl->pads.front().controller, level, level, milliseconds) == 0;
}

}  // namespace engine
