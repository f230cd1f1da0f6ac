/*
 * Turns the player's entry into isChasing, which BirdAI reads in LateUpdate; an empty handle, a
 * dead bird or one with chasePlayer off changes nothing.
 */
#include "game/enemies/BirdDetectPlayerHelper.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/FieldTraits.h"
#include "game/enemies/BirdAI.h"
#include "game/player/Player.h"

namespace game {

void BirdDetectPlayerHelper::OnTriggerEnter(engine::Collider& other) {
    if (!bird || !other.GameObject().GetComponent<Player>()) return;
    if (!bird->isDead && bird->chasePlayer) bird->isChasing = true;
}

void BirdDetectPlayerHelper::Describe(Describer& d) { d.Field("bird", bird); }

}  // namespace game
