/*
 * Scrolls a water texture by working out its offset afresh from game time, so rounding errors do
 * not add up.
 */
#include "game/level/WaterScrollingEffect.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/render/RepeatingTexture.h"

#include <cmath>

namespace game {

void WaterScrollingEffect::Start() { water = GameObject().GetComponent<engine::RepeatingTexture>(); }

void WaterScrollingEffect::Update() {
    if (!water) return;
    // At speed 0.25, 10 seconds give 2.5, stored as 0.5.
    water->offset.x = std::fmod(speed * Time().time, 1.0f);
}

void WaterScrollingEffect::Describe(Describer& d) { d.Field("speed", speed); }

}  // namespace game
