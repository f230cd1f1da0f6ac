#pragma once
// What the advertising stand-in puts on screen, drawn by the engine over everything else, and the input
// that works it: a full-screen advertisement ("Advertisement", its format, a countdown, a close button),
// the banner as a strip at the bottom, and the inspector's list. The close button takes a click or a
// tap; Escape, Return, Space or Backspace and a pad's South, East or Start press it too.
#include "engine/core/Math.h"
#include "engine/input/Gamepad.h"

#include <array>
#include <string>

namespace engine {

class AdService;
class InputState;
class Renderer;

class AdOverlay {
public:
    struct Layout {
        Rect panel;   ///< the advertisement's picture
        Rect close;   ///< the close button, top right
        Rect banner;  ///< the banner strip, bottom centre
    };
    static Layout LayoutFor(Vector2 screen);

    /// Advances the advertisement on screen by `seconds` and applies this frame's input to it.
    void Update(AdService& ads, const InputState& input, Vector2 screen, double seconds);
    void Draw(const AdService& ads, Renderer& renderer);

    /// The countdown line under the format ("Reward in 3", "Reward earned", "Close in 2", "").
    static std::string CountdownText(const AdService& ads);

private:
    bool ClosePressed(const InputState& input, const Layout& layout);
    std::array<bool, GamepadButtonCount> padBefore{};
};

}  // namespace engine
