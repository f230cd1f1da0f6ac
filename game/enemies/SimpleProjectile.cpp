/*
 * Flies a shot straight until its lifetime runs out, it hits something or it is shot down. The
 * contact hooks come from Projectile, and these endings meet in DestroyProjectile().
 */
#include "game/enemies/SimpleProjectile.h"

#include "engine/audio/AudioClipField.h"
#include "engine/reflect/FieldTraits.h"
#include "game/core/SoundManager.h"
#include "game/player/Player.h"
#include "game/core/GameManager.h"

namespace game {

// Follows the chain from the shot to its owner to a Player component. A null instigator, one that
// is not a Projectile, or a shooter already gone gives false.
bool IsPlayerShot(const SceneObject* instigator) {
    if (!instigator) return false;
    auto* shot = instigator->GetComponent<Projectile>();
    SceneObject* shooter = shot ? shot->Owner() : nullptr;
    return shooter && shooter->GetComponent<Player>();
}

void SimpleProjectile::Update() {
    const float dt = Time().deltaTime;
    timeToLive -= dt;
    if (timeToLive <= 0) {
        DestroyProjectile();
        return;
    }
    // Only the shooter's horizontal speed carries over.
    Vector2 d = Direction(), v = InitialVelocity();
    // The shooter's x velocity is added to the direction before Speed scales it: d (1, 0), v (0.5,
    // 3), Speed 10 and dt 0.02 move the shot by (0.3, 0).
    GetTransform().Translate(Vector2((d.x + v.x) * Speed * dt, d.y * Speed * dt));
}

void SimpleProjectile::DestroyProjectile() {
    // Two contacts in one frame would otherwise spawn the effect twice.
    if (GameObject().IsDestroyed()) return;
    GetScene().Spawn(DestroyEffect, GetTransform().Position(), 0);
    GameObject().Destroy();
}

void SimpleProjectile::OnCollideTakeDamage(engine::Collider& /*other*/, ICanTakeDamage& takedamage) {
    // The shot passes itself as the instigator, which lets IsPlayerShot trace the shooter. Its
    // force is zero.
    takedamage.TakeDamage(float(Damage), Vector2(0, 0), &GameObject(), GetTransform().Position().XY());
    SoundManager::PlaySfx(soundHitEnemy, soundHitEnemyVolume);
    DestroyProjectile();
}

void SimpleProjectile::OnCollideOther(engine::Collider& /*other*/) {
    SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
    DestroyProjectile();
}

void SimpleProjectile::TakeDamage(float /*damage*/, Vector2 /*force*/, SceneObject* instigator, Vector2 /*hitPoint*/) {
    // Keeps a second hit in the same frame from paying the points again.
    if (GameObject().IsDestroyed()) return;
    if (pointToGivePlayer != 0 && IsPlayerShot(instigator)) GivePoints(pointToGivePlayer, GetTransform().Position().XY());
    SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
    DestroyProjectile();
}

void SimpleProjectile::Describe(Describer& d) {
    Projectile::Describe(d);
    d.Field("Damage", Damage)
        .Field("DestroyEffect", DestroyEffect)
        .Field("pointToGivePlayer", pointToGivePlayer)
        .Field("timeToLive", timeToLive)
        .Field("soundHitEnemy", soundHitEnemy)
        .Field("soundHitEnemyVolume", soundHitEnemyVolume)
        .Field("soundHitNothing", soundHitNothing)
        .Field("soundHitNothingVolume", soundHitNothingVolume);
}

}  // namespace game
