/*
 * Runs an endless timer that opens a burning window, which the first contact with a player or a
 * call to Stopped() closes. isFiring is the shared state: Fire() sets it and OnTriggerStay() acts
 * on it.
 */
#include "game/enemies/special/FlameFire.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/FieldTraits.h"
#include "game/player/Player.h"

namespace game {

void FlameFire::Start() {
    anim = GetComponent<engine::Animator>();
    StartSequence(FireRateCo(fireRate));
}

Sequence FlameFire::FireRateCo(float time) {
    for (;;) {
        co_await Wait(time);
        Fire();
        time = fireRate;
    }
}

void FlameFire::Fire() {
    if (anim) anim->SetTrigger("fire");
    isFiring = true;
}

void FlameFire::Stopped() { isFiring = false; }

void FlameFire::OnTriggerStay(engine::Collider& other) {
    if (!isFiring) return;
    auto* player = other.GameObject().GetComponent<Player>();
    if (!player) return;
    player->TakeDamage(damageToPlayer, kBurnForce, &GameObject(), player->GetTransform().Position().XY());
    // Contact is reported again while the player stays inside, so closing the window here limits
    // it to one hit per firing.
    isFiring = false;
}

void FlameFire::Describe(Describer& d) {
    d.Field("fireRate", fireRate)
        .Field("damageToPlayer", damageToPlayer)
        .Method("Fire", &FlameFire::Fire)
        .Method("Stopped", &FlameFire::Stopped);
}

}  // namespace game
