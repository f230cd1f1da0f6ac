#pragma once
// Turns SDL events into InputState changes: keyboard, mouse, fingers, game controllers (hot-plugged)
// and the window's quit request; rumbles the first pad. The only input file that knows SDL.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

union SDL_Event;

namespace engine {

class InputState;

class SdlInput {
public:
    /// Starts SDL's game controller subsystem (SDL counts these starts); pads already plugged in then
    /// arrive as device-added events. Sticks and face buttons are read by position (South is the
    /// lower face button on every layout) unless the application set SDL's button-label hint.
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Translates one event. Key repeats are ignored; the left mouse button is pointer 0 and mouse
    /// events that SDL made from touches are dropped; fingers get pointer ids from 1 (the lowest free
    /// one) with positions in window pixels. Losing the window's focus releases every held key.
    void HandleEvent(const SDL_Event& event, InputState& state);
    /// Polls SDL's queue and handles every event in it.
    void PollEvents(InputState& state);

    /// Window size in pixels, for fingers (SDL gives them normalised). Kept up to date by window resize
    /// events; used when the finger's window cannot be asked directly.
    void SetWindowSize(int width, int height);
    /// When true, mouse buttons are ignored and the fingers SDL makes from mouse clicks are used (as with
    /// SDL's mouse-touch hint, to try touch play with a mouse); when false those synthetic fingers are
    /// dropped so one click is one pointer. Starts from that hint.
    void SetMouseAsTouch(bool enabled) { mouseAsTouch = enabled; }

    bool QuitRequested() const { return quitRequested; }
    /// Hears the application going to the background (false: minimised, or sent there by the system) and
    /// coming back (true).
    std::function<void(bool foreground)> onAppState;
    void ClearQuitRequest() { quitRequested = false; }
    /// True once after the window lost the focus, was minimised or the app went to the background.
    bool TakeFocusLost() { return std::exchange(focusLost, false); }

    int OpenGamepadCount() const;
    /// Rumbles the first connected pad; strength 0..1. False when there is no pad or it cannot rumble.
    bool Rumble(float strength, uint32_t milliseconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    bool mouseAsTouch = false;
    bool browserTouch = false;  // in a page on a touch screen, known before its first touch
    bool quitRequested = false;
    bool focusLost = false;
};

}  // namespace engine
