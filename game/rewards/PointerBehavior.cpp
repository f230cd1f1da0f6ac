/*
 * Plays the pointer's click on a hit unless one is still sounding, after Start has found the audio
 * source and given it the clip.
 */
#include "game/rewards/PointerBehavior.h"

#include "engine/audio/AudioClipField.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/FieldTraits.h"
#include "game/core/Prefs.h"

namespace game {

void PointerBehavior::Start() {
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
    if (audioSource) audioSource->clip = pointerHit;
}

void PointerBehavior::Hithandler() {
    // Counted before the checks, so silent hits count too.
    ++hits;
    if (!audioSource || audioSource->IsPlaying()) return;
    if (Prefs(GetRuntime()).GetInt("IsSoundSFXEnabled", 0) != 0) return;  // sound effects off
    audioSource->Play();
}

void PointerBehavior::Describe(Describer& d) {
    d.Field("pointerHit", pointerHit).Field("audioSource", audioSource).Method("Hithandler", &PointerBehavior::Hithandler);
}

}  // namespace game
