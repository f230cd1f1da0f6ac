/*
 * Pulses the opacity of the added sprites and graphics with one tween shared by them all. Add
 * stores each target with its starting colour, FlashingAlpha starts the tween, and its updates go
 * through SetAlphaFactor, as does the reset in Cancel.
 */
#include "game/rewards/ColorFlasher.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "game/rewards/SimpleTween.h"

#include <cmath>

namespace game {

ColorFlasher::ColorFlasher(SceneObject& ownerObject, float periodSeconds) : period(periodSeconds), owner(&ownerObject) {}

ColorFlasher::~ColorFlasher() {
    // The tween's update action points at this flasher.
    SimpleTween::Cancel(tweenId, false);
}

void ColorFlasher::Add(engine::SpriteRenderer& sprite) { driven.push_back({Ref(&sprite), {}, sprite.color}); }

void ColorFlasher::Add(engine::Graphic& graphic) { driven.push_back({{}, Ref(&graphic), graphic.color}); }

void ColorFlasher::SetAlphaFactor(float factor) {
    for (auto& d : driven) {
        Color c = d.initial;
        // Scales the stored alpha, not the current one, so factors do not compound: 0.8 at factor
        // 0.5 gives 0.4 each time.
        c.a *= factor;
        if (auto* s = d.sprite.Get()) s->color = c;
        if (auto* g = d.graphic.Get()) g->color = c;
    }
}

void ColorFlasher::FlashingAlpha() {
    // A second call replaces the running tween.
    SimpleTween::Cancel(tweenId, false);
    SceneObject* o = owner.Get();
    if (!o) return;
    constexpr float TwoPi = 6.28318531f;
    tweenId = SimpleTween::Value(*o, 0, TwoPi, period)
                  .SetOnUpdate([this](float v) { SetAlphaFactor((std::cos(v) + 1) / 2); })
                  .SetCycled()
                  .ID;
}

void ColorFlasher::Cancel() {
    SimpleTween::Cancel(tweenId, false);
    tweenId = 0;
    SetAlphaFactor(1);
}

}  // namespace game
