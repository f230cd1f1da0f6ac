/*
 * Moves the flame each frame until its renderer goes from seen to unseen, then deactivates the
 * object. Start() records the place that a respawn returns it to.
 */
#include "game/enemies/special/FireEvil.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/render/RenderComponent.h"

namespace game {

void FireEvil::Start() {
    _direction = GetTransform().LocalScale().x > 0 ? -1.0f : 1.0f;
    old_position = GetTransform().Position();
    view = GameObject().GetComponentInChildren<engine::RenderComponent>();
}

// Without this a respawned flame would still count as seen and could switch itself off before it
// came into view.
void FireEvil::OnEnable() { wasVisible = false; }

void FireEvil::Update() {
    // Visibility is worked out after each frame's updates: this reads the last frame's.
    if (view) {
        bool visible = view->IsActiveAndEnabled() && view->IsVisible();
        // Being unseen is not enough: a flame that starts off screen keeps moving until it has
        // been visible once.
        if (wasVisible && !visible) {
            GameObject().SetActive(false);
            return;
        }
        wasVisible = visible;
    }
    GetTransform().Translate(GetTransform().TransformDirection(Vector2(speed * Time().deltaTime * _direction, 0)));
}

void FireEvil::OnPlayerRespawnInThisCheckPoint(CheckPoint*, Player*) {
    GetTransform().SetPosition(old_position);
    GameObject().SetActive(true);
}

void FireEvil::Describe(Describer& d) { d.Field("speed", speed); }

}  // namespace game
