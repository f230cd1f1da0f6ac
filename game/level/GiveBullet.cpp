/*
 * Credits bullets and points when the player touches the pick-up, then hides it so that the
 * respawn handler can bring the same object back.
 */
#include "game/level/GiveBullet.h"

#include "engine/audio/AudioClipField.h"
#include "engine/reflect/FieldTraits.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/core/SoundManager.h"

namespace game {

void GiveBullet::OnTriggerEnter(engine::Collider& other) {
    if (!PlayerOf(other)) return;
    SoundManager::PlaySfx(sound, soundVolume);
    // The refill is still used up when there is no game manager to credit.
    if (auto* gm = GameManager::Instance) {
        gm->AddBullet(bulletToAdd);
        gm->AddPoint(pointToAdd);
    }
    Transform& t = GetTransform();
    GetScene().Spawn(Effect, t.Position(), t.Rotation());
    GameObject().SetActive(false);
}

void GiveBullet::OnPlayerRespawnInThisCheckPoint(CheckPoint*, Player*) {
    // With the flag off the pick-up can be collected once and stays hidden after a respawn.
    if (isRespawnCheckPoint) GameObject().SetActive(true);
}

void GiveBullet::Describe(Describer& d) {
    d.Field("bulletToAdd", bulletToAdd)
        .Field("pointToAdd", pointToAdd)
        .Field("Effect", Effect)
        .Field("isRespawnCheckPoint", isRespawnCheckPoint)
        .Field("sound", sound)
        .Field("soundVolume", soundVolume);
}

}  // namespace game
