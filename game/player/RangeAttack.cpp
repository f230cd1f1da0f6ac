/*
 * Turns a press into a delayed shot. Fire checks the shared bullet stock and the cooldown, pays
 * for the shot and starts DelayAttack, which waits and then calls Launch. Position and facing are
 * therefore those of the launch moment, while the cooldown runs from the press.
 */
#include "game/player/RangeAttack.h"

#include "engine/reflect/FieldTraits.h"
#include "game/core/GameManager.h"
#include "game/enemies/Projectile.h"

#include <string>

namespace game {

bool RangeAttack::Fire() {
    auto* gm = GameManager::Instance;
    if (!gm || gm->Bullet < 1) return false;
    // The comparison includes equality: with fireRate 0.5, a press at 10.0 sets nextFire to 10.5,
    // and a press at exactly 10.5 is still refused.
    if (Time().time <= nextFire) return false;
    nextFire = Time().time + fireRate;
    gm->Bullet -= 1;  // spent at the press, before the launch
    StartSequence(DelayAttack(fireDelay));
    return true;
}

Sequence RangeAttack::DelayAttack(float time) {
    co_await Wait(time);
    Launch();
}

void RangeAttack::Launch() {
    // The facing is read now, not at the press.
    Vector2 direction(GetTransform().LocalScale().x > 0 ? 1.0f : -1.0f, 0);
    if (inverseDirection) direction = -direction;
    if (!Projectile) {
        Log::Error("RangeAttack on \"{}\" has no Projectile template", Log::Escape(GameObject().Path()));
        return;
    }
    Vector3 at = (FirePoint ? FirePoint->GetTransform() : GetTransform()).Position();
    SceneObject* shot = GetScene().Spawn(Projectile, at, 0);
    if (!shot) return;
    // The qualification is needed because the member Projectile, the template pointer, hides the
    // class of the same name here.
    auto* projectile = shot->GetComponent<game::Projectile>();
    if (!projectile) {
        Log::Error("the shot template \"{}\" has no Projectile component", Log::Escape(Projectile->path));
        return;
    }
    projectile->Initialize(&GameObject(), direction, Vector2(0, 0));
}

void RangeAttack::Describe(Describer& d) {
    d.Field("FirePoint", FirePoint)
        .Field("Projectile", Projectile)
        .Field("fireDelay", fireDelay)
        .Field("fireRate", fireRate)
        .Field("inverseDirection", inverseDirection);
}

}  // namespace game
