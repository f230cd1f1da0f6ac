/*
 * Switches a list of monsters on when the player enters, and off after a short wait at start-up
 * and on respawn.
 */
#include "game/enemies/special/MonsterTriggerHelper.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/FieldTraits.h"
#include "game/player/Player.h"

namespace game {

void MonsterTriggerHelper::Start() { StartSequence(DisableAllEnemiesCo(kHideDelay)); }

Sequence MonsterTriggerHelper::DisableAllEnemiesCo(float delay) {
    co_await Wait(delay);
    // Each handle is tested at the moment of use, because a monster may be destroyed during the
    // wait.
    for (const Ref<SceneObject>& monster : Monsters)
        if (monster) monster->SetActive(false);
}

void MonsterTriggerHelper::OnTriggerEnter(engine::Collider& other) {
    if (!other.GameObject().GetComponent<Player>()) return;
    for (const Ref<SceneObject>& monster : Monsters)
        if (monster) monster->SetActive(true);
}

void MonsterTriggerHelper::OnPlayerRespawnInThisCheckPoint(CheckPoint*, Player*) {
    StartSequence(DisableAllEnemiesCo(kHideDelay));
}

void MonsterTriggerHelper::Describe(Describer& d) { d.Field("Monsters", Monsters); }

}  // namespace game
