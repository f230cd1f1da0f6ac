/*
 * Turns the player's entry into a named call on a list of objects, then deactivates its own
 * object.
 */
#include "game/enemies/special/DetectPlayerAndSendMessage.h"

#include "engine/audio/AudioClipField.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/FieldTraits.h"
#include "game/core/SoundManager.h"
#include "game/player/Player.h"

namespace game {

void DetectPlayerAndSendMessage::OnTriggerEnter(engine::Collider& other) {
    // An entry reported after the area has switched itself off must not send the message again; an
    // area without targets is not used up.
    if (!GameObject().ActiveInHierarchy() || Targets.empty()) return;
    if (!other.GameObject().GetComponent<Player>()) return;
    for (const Ref<SceneObject>& target : Targets)
        if (target) target->SendMessage(message);
    SoundManager::PlaySfx(detectSound, detectSoundVolume);
    GameObject().SetActive(false);
}

void DetectPlayerAndSendMessage::Describe(Describer& d) {
    d.Field("detectSound", detectSound)
        .Field("detectSoundVolume", detectSoundVolume)
        .Field("Targets", Targets)
        .Field("message", message);
}

}  // namespace game
