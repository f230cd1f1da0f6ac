#pragma once
// A button: onPress when a pointer goes down on it, onRelease when that pointer goes up (over it or not),
// onClick when it goes up still over it. One pointer holds a button at a time; other pointers are free to
// press other buttons meanwhile (hold "right" with one thumb, tap "jump" with the other). A button that
// stops being interactable, is disabled or deactivated while held is released (onRelease, no click) at the
// next routing. The look: the target graphic (the Image on this object unless set) is tinted
// normalColor, pressedColor while held with the pointer over it, or disabledColor when not interactable;
// pressedSprite, when set, replaces its sprite while pressed.
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Image;
struct Sprite;

class Button : public Selectable {
public:
    Ref<Image> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    const Sprite* pressedSprite = nullptr;
    UiEvent onPress, onRelease, onClick;

    /// Held down by a pointer (over the button or not) and still interactable.
    bool IsHeld() const { return heldBy >= 0 && IsInteractable(); }
    /// Held with the pointer over it: what the pressed look shows.
    bool IsPressed() const { return IsHeld() && pointerOver; }
    /// The pointer holding it, or -1.
    int HeldBy() const { return heldBy; }
    /// The graphic the look applies to.
    Image* TargetGraphic() const;

    bool PointerPress(int pointerId, Vector2 screenPoint) override;
    void PointerDrag(int pointerId, Vector2 screenPoint) override;
    void PointerRelease(int pointerId, Vector2 screenPoint) override;
    void PointerCancel(int pointerId) override;
    void PointerForget() override;
    void Refresh() override;
    void Describe(Describer& d) override;

private:
    bool Over(Vector2 screenPoint) const;
    int heldBy = -1;
    bool pointerOver = false;
};

}  // namespace engine
