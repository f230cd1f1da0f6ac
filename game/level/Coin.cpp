/*
 * Pays the player on contact and then hides the coin, leaving the object in place so the respawn
 * handler can show it again.
 */
#include "game/level/Coin.h"

#include "engine/audio/AudioClipField.h"
#include "engine/reflect/FieldTraits.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/core/SoundManager.h"

#include <string>

namespace game {

void Coin::OnTriggerEnter(engine::Collider& other) {
    if (!PlayerOf(other)) return;
    SoundManager::PlaySfx(sound, soundVolume);
    // Without a game manager nothing is credited, yet the sound, effect, text and hiding still
    // happen.
    if (auto* gm = GameManager::Instance) {
        gm->AddCoin(coinToAdd);
        gm->AddPoint(pointToAdd);
    }
    Transform& t = GetTransform();
    GetScene().Spawn(Effect, t.Position(), t.Rotation());
    if (pointToAdd != 0) ShowWhiteText(std::to_string(pointToAdd), t.Position().XY());
    GameObject().SetActive(false);
}

void Coin::OnPlayerRespawnInThisCheckPoint(CheckPoint*, Player*) {
    // With the flag off a collected coin stays hidden after a respawn.
    if (isRespawnCheckPoint) GameObject().SetActive(true);
}

void Coin::Describe(Describer& d) {
    d.Field("coinToAdd", coinToAdd)
        .Field("pointToAdd", pointToAdd)
        .Field("Effect", Effect)
        .Field("isRespawnCheckPoint", isRespawnCheckPoint)
        .Field("sound", sound)
        .Field("soundVolume", soundVolume);
}

}  // namespace game
