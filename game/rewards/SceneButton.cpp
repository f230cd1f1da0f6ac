/*
 * Turns the touch events of a sprite into a pressed look and a click. Start joins the down and up
 * events, a press sets pDown, and a release clicks only while pDown is set.
 */
#include "game/rewards/SceneButton.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/render/SpriteField.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiEventField.h"

namespace game {

void SceneButton::Start() {
    spriteRenderer = GameObject().GetComponent<engine::SpriteRenderer>();
    PointerDownEvent += [this](const TouchPadEventArgs&) { OnPointerDown(); };
    PointerUpEvent += [this](const TouchPadEventArgs&) { OnPointerUp(); };
}

void SceneButton::SetPressed(bool value) {
    pressed = value;
    ShowSprite();
}

void SceneButton::ShowSprite() {
    auto* sr = spriteRenderer.Get();
    if (!sr) return;
    const engine::Sprite* s = pressed ? pressedSprite : normalSprite;
    // A state without a sprite of its own leaves the current one showing.
    if (s) sr->sprite = s;
}

void SceneButton::OnPointerDown() {
    if (!interactable) return;
    pDown = true;
    // A toggle changes state on the press, so the release only redraws it and clicks.
    pressed = canFixed ? !pressed : true;
    if (pressedSprite && spriteRenderer) spriteRenderer->sprite = pressedSprite;
}

void SceneButton::OnPointerUp() {
    // The dispatcher sends up to the press's objects and to those under the release: the second finds
    // pDown cleared.
    if (!interactable || !pDown) return;
    pDown = false;
    if (!canFixed) pressed = false;
    ShowSprite();
    // A clickEvent listener may destroy this button, so the handle is checked before its members
    // are used again.
    Ref<SceneButton> self(this);
    clickEvent.Invoke(GetScene());
    if (self && clickEventAction) clickEventAction(*this);
}

void SceneButton::Describe(Describer& d) {
    d.Field("normalSprite", normalSprite)
        .Field("pressedSprite", pressedSprite)
        .Field("canFixed", canFixed)
        .Field("interactable", interactable)
        .Field("clickEvent", clickEvent);
}

}  // namespace game
