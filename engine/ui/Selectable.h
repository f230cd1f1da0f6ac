#pragma once
// Interface components that take pointers (button, slider). The interface system hands each pointer that
// goes down to the selectable under it and keeps that pointer with it until it goes up: calls come in the
// order Press (true when taken), then Drag every frame the pointer is down, then Release or Cancel.
#include "engine/ui/Graphic.h"

namespace engine {

class Selectable : public InterfaceComponent {
public:
    bool interactable = true;

    /// Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }

    /// Pointer `pointerId` went down on this; false to refuse it (another pointer holds this already).
    virtual bool PointerPress(int pointerId, Vector2 screenPoint) = 0;
    virtual void PointerDrag(int /*pointerId*/, Vector2 /*screenPoint*/) {}
    /// The pointer went up, over this element or not.
    virtual void PointerRelease(int pointerId, Vector2 screenPoint) = 0;
    /// The pointer was taken away (this was disabled, deactivated or made not interactable meanwhile).
    virtual void PointerCancel(int pointerId) = 0;
    /// Forgets the pointer without any event (its interface system is going away).
    virtual void PointerForget() = 0;
};

}  // namespace engine
