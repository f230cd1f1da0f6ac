/*
 * Turns pointer and submit-key presses into press, release and click events, and shows the state
 * on the target graphic. A press starts only when neither heldBy nor submitHeld is set, so the two
 * kinds of hold exclude each other. It ends with the matching release or cancel, or with
 * PointerForget, which clears the state and sends no event.
 */
#include "engine/ui/Button.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/render/SpriteField.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventField.h"

namespace engine {

Image* Button::TargetGraphic() const { return targetGraphic ? targetGraphic.Get() : GetComponent<Image>(); }

// Without a RectTransform the test falls back to the screen rectangle of the object's frame.
bool Button::Over(Vector2 p) const {
    const RectTransform* rt = GetComponent<RectTransform>();
    return rt ? rt->Contains(p) : FrameOf(GameObject()).ScreenRect().Contains(p);
}

bool Button::PointerPress(int pointerId, Vector2 p) {
    if (heldBy >= 0 || submitHeld) return false;
    heldBy = pointerId;
    pointerOver = Over(p);
    onPress.Invoke(GetScene());
    return true;
}

void Button::PointerDrag(int pointerId, Vector2 p) {
    // Tracks the holding pointer only, so the pressed look goes off when it slides away and
    // returns when it slides back.
    if (pointerId == heldBy) pointerOver = Over(p);
}

void Button::PointerRelease(int pointerId, Vector2 p) {
    if (pointerId != heldBy) return;
    // The hold is cleared before the events, so their handlers already find the button free.
    heldBy = -1;
    pointerOver = false;
    // Decided before onRelease runs, so a handler that makes the button non-interactable there
    // does not take back the click.
    bool click = Over(p) && IsInteractable();
    onRelease.Invoke(GetScene());
    if (click) onClick.Invoke(GetScene());
}

void Button::PointerCancel(int pointerId) {
    if (pointerId != heldBy) return;
    heldBy = -1;
    pointerOver = false;
    onRelease.Invoke(GetScene());
}

void Button::PointerForget() {
    heldBy = -1;
    pointerOver = false;
    submitHeld = false;
}

bool Button::SubmitPress() {
    if (heldBy >= 0 || submitHeld || !IsInteractable()) return false;
    submitHeld = true;
    onPress.Invoke(GetScene());
    return true;
}

void Button::SubmitRelease(bool click) {
    if (!submitHeld) return;
    submitHeld = false;
    click = click && IsInteractable();
    onRelease.Invoke(GetScene());
    if (click) onClick.Invoke(GetScene());
}

void Button::Refresh() {
    Image* g = TargetGraphic();
    if (!g) return;
    bool pressed = IsPressed();
    g->SetStateTint(!interactable ? disabledColor : pressed ? pressedColor : normalColor);
    // Set on each Refresh, so the sprite override goes away once the press ends.
    g->overrideSprite = pressed && interactable ? pressedSprite : nullptr;
}

void Button::Describe(Describer& d) {
    d.Field("interactable", interactable)
        .Field("targetGraphic", targetGraphic)
        .Field("normalColor", normalColor)
        .Field("pressedColor", pressedColor)
        .Field("disabledColor", disabledColor)
        .Field("pressedSprite", pressedSprite)
        .Field("onPress", onPress)
        .Field("onRelease", onRelease)
        .Field("onClick", onClick);
}

}  // namespace engine
