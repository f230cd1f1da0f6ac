/*
 * Bounces a player who enters the trigger from above. Start looks up the animator once, and a
 * spring without one still pushes and plays its sound.
 */
#include "game/level/Spring.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClipField.h"
#include "engine/reflect/FieldTraits.h"
#include "game/player/Player.h"
#include "game/core/SoundManager.h"

namespace game {

void Spring::Start() { anim = GetComponent<engine::Animator>(); }

void Spring::OnTriggerEnter(engine::Collider& other) {
    Player* player = PlayerOf(other);
    if (!player) return;
    // With the spring at height 2 and an offset of 0.2, a player at 2.2 or lower is not launched.
    if (!(player->GetTransform().Position().y > GetTransform().Position().y + centerOffset)) return;
    player->SetForce(Vector2(player->velocity.x, pushUp));
    if (anim) anim->SetTrigger("push");
    SoundManager::PlaySfx(soundEffect, soundEffectVolume);
}

void Spring::Describe(Describer& d) {
    d.Field("pushUp", pushUp)
        .Field("soundEffect", soundEffect)
        .Field("centerOffset", centerOffset)
        .Field("soundEffectVolume", soundEffectVolume);
}

}  // namespace game
