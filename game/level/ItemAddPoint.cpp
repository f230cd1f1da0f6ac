/*
 * Pays out a points item when the player touches it. The object's active flag is the state that
 * changes: the trigger switches it off once the reward is given, and the respawn callback switches
 * it on again.
 */
#include "game/level/ItemAddPoint.h"

#include "engine/audio/AudioClipField.h"
#include "engine/reflect/FieldTraits.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/core/SoundManager.h"

#include <string>

namespace game {

void ItemAddPoint::OnTriggerEnter(engine::Collider& other) {
    if (!PlayerOf(other)) return;
    Vector3 here = GetTransform().Position();
    ShowWhiteText("+" + std::to_string(pointToAdd), here.XY());
    if (auto* gm = GameManager::Instance) gm->AddPoint(pointToAdd);
    GetScene().Spawn(PointEffect, here, 0);
    SoundManager::PlaySfx(soundEffect, soundEffectVolume);
    // Deactivated rather than destroyed, so that the respawn callback still has an object to bring
    // back.
    GameObject().SetActive(false);
}

void ItemAddPoint::OnPlayerRespawnInThisCheckPoint(CheckPoint*, Player*) { GameObject().SetActive(true); }

void ItemAddPoint::Describe(Describer& d) {
    d.Field("pointToAdd", pointToAdd)
        .Field("PointEffect", PointEffect)
        .Field("soundEffect", soundEffect)
        .Field("soundEffectVolume", soundEffectVolume);
}

}  // namespace game
