/*
 * Marks the popup as shown the moment it is enabled, whichever button is pressed later. Both
 * buttons end in Later, whose deactivation lets the waiting MenuManager::GamefinishCo continue.
 */
#include "game/ui/RateUsPopup.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/services/Device.h"
#include "game/core/Prefs.h"
#include "game/core/SoundManager.h"
#include "game/ui/MenuManager.h"

namespace game {

void RateUsPopup::OnEnable() { Prefs(GetRuntime()).SetInt(MenuManager::FirstShowKey, 1); }

void RateUsPopup::Describe(Describer& d) {
    d.Field("rateUrl", rateUrl).Method("Rate", &RateUsPopup::Rate).Method("Later", &RateUsPopup::Later);
}

void RateUsPopup::Rate() {
    if (const engine::Device* device = GetRuntime().device; device && !rateUrl.empty()) device->OpenUrl(rateUrl);
    // Closes the popup even when no page could be opened.
    Later();
}

void RateUsPopup::Later() {
    if (SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->soundClick);
    GameObject().SetActive(false);
}

}  // namespace game
