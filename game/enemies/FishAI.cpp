/*
 * Remembers where the fish began, switches its whole object off on a hit, and puts it back there
 * when the checkpoint respawns the player.
 */
#include "game/enemies/FishAI.h"

#include "engine/audio/AudioClipField.h"
#include "engine/reflect/FieldTraits.h"
#include "game/core/SoundManager.h"

namespace game {

void FishAI::Start() { _oldPosition = GetTransform().Position(); }

void FishAI::TakeDamage(float /*damage*/, Vector2 /*force*/, SceneObject* /*instigator*/, Vector2 /*hitPoint*/) {
    Transform& t = GetTransform();
    GetScene().Spawn(DestroyEffect, t.Position(), t.Rotation());
    SoundManager::PlaySfx(deadSound, deadSoundVolume);
    // The object is deactivated, not destroyed, because the respawn below reactivates this same
    // one.
    GameObject().SetActive(false);
}

void FishAI::OnPlayerRespawnInThisCheckPoint(CheckPoint* /*checkpoint*/, Player* /*player*/) {
    // Moved before it is activated, so it does not reappear where it was hit.
    GetTransform().SetPosition(_oldPosition);
    GameObject().SetActive(true);
}

void FishAI::Describe(Describer& d) {
    d.Field("DestroyEffect", DestroyEffect).Field("deadSound", deadSound).Field("deadSoundVolume", deadSoundVolume);
}

}  // namespace game
