/*
 * Adapts the on-screen buttons to the input device, the player's settings and the character,
 * checked again each frame. Awake records the authored alpha, position and size, and later values
 * are computed from those records, so repeated changes never add up. Hiding sets only the alpha to
 * 0 and leaves the objects active; the strike button alone is switched as an object.
 */
#include "game/ui/OnScreenControls.h"

#include "engine/input/InputState.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/Prefs.h"
#include "game/options/GameOptions.h"
#include "game/player/MeleeAttack.h"
#include "game/player/Player.h"

namespace game {

void OnScreenControls::Awake() {
    std::vector<engine::Graphic*> graphics;
    GameObject().GetComponentsInChildren(graphics, true);
    for (engine::Graphic* g : graphics) looks.push_back({g, g->color.a});
    // Only direct children are recorded for scaling, whereas the graphics above come from the
    // whole subtree.
    for (Transform* child : GetTransform().Children())
        if (auto* r = child->Owner().GetComponent<engine::RectTransform>())
            places.push_back({r, r->anchoredPosition, r->sizeDelta});
    // These describe the authored look, so the first Follow changes something only where the
    // device or the settings differ from it.
    shown = true;
    sizePercent = opacityPercent = 100;
}

// At once when the HUD appears, so that not even one frame shows buttons that should be out of sight.
void OnScreenControls::OnEnable() { Follow(); }

void OnScreenControls::Update() { Follow(); }

void OnScreenControls::Follow() {
    using Device = engine::InputState::Device;
    const engine::InputState* input = GetRuntime().input;
    Device device = input ? input->LastDevice() : Device::None;
    bool pointer = device == Device::Touch || device == Device::Mouse;
    // Runs before SetShown, so buttons that reappear in this frame already get the current
    // opacity.
    FollowSettings();
    // Until some device has been used, the presence of a touch screen decides.
    SetShown(pointer || (device == Device::None && input && input->touchScreen));

    if (strikeButton) {
        const Player* player = GameManager::Instance ? GameManager::Instance->Player : nullptr;
        bool canStrike = player && player->allowMeleeAttack && player->GetComponent<game::MeleeAttack>();
        if (strikeButton->ActiveSelf() != canStrike) strikeButton->SetActive(canStrike);
    }
}

void OnScreenControls::SetShown(bool visible) {
    if (visible == shown) return;
    shown = visible;
    // An authored alpha of 0.8 at 50 percent becomes 0.4.
    for (const Look& look : looks) look.graphic->color.a = visible ? look.alpha * opacityPercent / 100.0f : 0;
}

void OnScreenControls::FollowSettings() {
    int size = GameOptions(Prefs(GetRuntime())).ControlsSizePercent();
    int opacity = GameOptions(Prefs(GetRuntime())).ControlsOpacityPercent();
    if (size != sizePercent) {
        sizePercent = size;
        // Each button keeps its corner and grows away from it, its distance from the corner scaled alike.
        for (const Place& p : places) {
            // At 150 percent a button authored at (-100, 60) moves to (-150, 90).
            p.rect->anchoredPosition = p.position * (size / 100.0f);
            p.rect->sizeDelta = p.size * (size / 100.0f);
        }
    }
    if (opacity != opacityPercent) {
        opacityPercent = opacity;
        // While hidden, only the new percentage is kept; SetShown applies it when the buttons
        // return.
        if (shown)
            for (const Look& look : looks) look.graphic->color.a = look.alpha * opacity / 100.0f;
    }
}

void OnScreenControls::Describe(Describer& d) { d.Field("strikeButton", strikeButton); }

}  // namespace game
