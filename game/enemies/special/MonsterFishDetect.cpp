/*
 * Passes the player's entry on to the fish and then removes its own object.
 */
#include "game/enemies/special/MonsterFishDetect.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/FieldTraits.h"
#include "game/enemies/special/MonsterFish.h"

namespace game {

void MonsterFishDetect::OnTriggerEnter(engine::Collider& other) {
    // An entry reported after Destroy() was called must not start a second leap.
    if (GameObject().IsDestroyed() || !other.GameObject().CompareTag("Player")) return;
    if (monster) monster->Attack();
    GameObject().Destroy();
}

void MonsterFishDetect::Describe(Describer& d) { d.Field("monster", monster); }

}  // namespace game
