/*
 * Heals the player on contact and hides the pick-up, which a respawn may show again.
 */
#include "game/level/GiveHealth.h"

#include "engine/audio/AudioClipField.h"
#include "engine/reflect/FieldTraits.h"
#include "game/player/Player.h"
#include "game/core/SoundManager.h"

namespace game {

void GiveHealth::OnTriggerEnter(engine::Collider& other) {
    Player* player = PlayerOf(other);
    if (!player) return;
    // The pick-up does not look at the player's current health: it is used up by the touch
    // whatever the player gains.
    player->GiveHealth(healthToGive, &GameObject());
    GetScene().Spawn(Effect, GetTransform().Position(), 0);
    SoundManager::PlaySfx(soundEffect, soundEffectVolume);
    // Deactivating keeps the object alive for the respawn handler.
    GameObject().SetActive(false);
}

void GiveHealth::OnPlayerRespawnInThisCheckPoint(CheckPoint*, Player*) {
    if (isRespawnCheckPoint) GameObject().SetActive(true);
}

void GiveHealth::Describe(Describer& d) {
    d.Field("healthToGive", healthToGive)
        .Field("Effect", Effect)
        .Field("isRespawnCheckPoint", isRespawnCheckPoint)
        .Field("soundEffect", soundEffect)
        .Field("soundEffectVolume", soundEffectVolume);
}

}  // namespace game
