/*
 * Pulses a sprite's alpha through a ColorFlasher that is created by PlayWin and released by
 * Cancel.
 */
#include "game/rewards/WinLightSector.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void WinLightSector::PlayWin() {
    // A renderer that is already set takes precedence over the object's own.
    if (!sR) sR = GetComponent<engine::SpriteRenderer>();
    if (!sR) return;
    cF = std::make_unique<ColorFlasher>(GameObject(), 1.0f);
    cF->Add(*sR);
    cF->FlashingAlpha();
}

void WinLightSector::Cancel() {
    if (cF) cF->Cancel();
    cF.reset();
}

void WinLightSector::Describe(Describer& d) { d.Field("sR", sR); }

}  // namespace game
