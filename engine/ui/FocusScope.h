#pragma once
// Marks a screen for focus navigation without a pointer: while it is the topmost active scope (drawn
// last: the later canvas, then later in its tree), arrow keys, the d-pad and the left stick move a visible
// focus between the interactable buttons inside it, Enter, Space and the pad's South button press the
// focused one, and Escape or the pad's East button run `onBack`. A scope without buttons (a start screen)
// still takes the keys from the scopes below it. Screens without a scope (the in-level HUD) never take
// focus, so the arrow keys stay with the player there.
#include "engine/scene/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button;

class FocusScope : public Component {
public:
    /// Focused first when focus comes to this screen; the top-left button when unset or not interactable.
    Button* firstSelected = nullptr;
    /// The screen's back action (close, return to the previous page); empty for none.
    UiEvent onBack;

    /// Joins its scene's interface system, which looks only at the scopes that joined it.
    void OnEnable() override;
    void Describe(Describer& d) override;
};

}  // namespace engine
