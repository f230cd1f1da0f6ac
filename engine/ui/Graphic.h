#pragma once
// Interface components the interface system visits while it draws, and the graphics among them (image,
// text label): a colour and whether the element catches pointers.
#include "engine/scene/Component.h"
#include "engine/ui/UiFrame.h"

namespace engine {

class Renderer;
class Graphic;

class InterfaceComponent : public Component {
public:
    /// Before the graphics of this object are drawn and its children placed (a button's pressed look,
    /// a slider's fill and handle).
    virtual void Refresh() {}
    virtual Graphic* AsGraphic() { return nullptr; }
};

class Graphic : public InterfaceComponent {
public:
    Color color = Color::White();
    /// Catches pointers inside its rectangle (even when fully transparent), hiding what lies below.
    bool raycastTarget = true;

    /// Draws in `frame` (the frame of this object).
    virtual void Draw(Renderer& renderer, const UiFrame& frame) = 0;
    Graphic* AsGraphic() override { return this; }

    /// A colour multiplied into `color` when drawn, set by the button that owns this graphic.
    Color StateTint() const { return stateTint; }
    void SetStateTint(Color c) { stateTint = c; }
    /// `color` times the state tint.
    Color DrawColor() const {
        return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a};
    }

private:
    Color stateTint = Color::White();
};

}  // namespace engine
