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

    /// Held down by a pointer (over the button or not) or by the submit key, and still interactable.
    bool IsHeld() const { return (heldBy >= 0 || submitHeld) && IsInteractable(); }
    /// Held with the pointer over it, or by the submit key: what the pressed look shows.
    bool IsPressed() const { return IsHeld() && (pointerOver || submitHeld); }
    /// The pointer holding it, or -1.
    int HeldBy() const { return heldBy; }
    /// The graphic the look applies to.
    Image* TargetGraphic() const;

    bool PointerPress(int pointerId, Vector2 screenPoint) override;
    void PointerDrag(int pointerId, Vector2 screenPoint) override;
    void PointerRelease(int pointerId, Vector2 screenPoint) override;
    void PointerCancel(int pointerId) override;
    void PointerForget() override;
    /// Pressed from the keys by focus navigation: onPress now (false when a pointer holds it already).
    bool SubmitPress();
    /// The submit key went up: onRelease, then onClick when `click` (it was let go on the button).
    void SubmitRelease(bool click);
    void Refresh() override;
    void Describe(Describer& d) override;

private:
    bool Over(Vector2 screenPoint) const;
    int heldBy = -1;
    bool pointerOver = false;
    bool submitHeld = false;
};

}  // namespace engine
