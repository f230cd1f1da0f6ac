#pragma once
// A straight shot: flies along its direction at Speed until its lifetime runs out, it touches something on
// its layers other than its owner, or it is damaged. It damages what can take damage (zero knock-back, the
// shot as instigator) and bursts on anything else; every end goes through DestroyProjectile().
#include "game/common/ICanTakeDamage.h"
#include "game/enemies/Projectile.h"

namespace engine {
class AudioClip;
}

namespace game {

class SimpleProjectile : public Projectile, public ICanTakeDamage {
public:
    void Update() override;
    void Describe(Describer& d) override;

    /// The burst effect at the shot (no rotation) and removal at the end of the frame; once per shot.
    void DestroyProjectile();
    /// Any damage ends the shot. Shot down by a player's shot, it grants pointToGivePlayer.
    void TakeDamage(float damage, Vector2 force, SceneObject* instigator, Vector2 hitPoint) override;

    int Damage = 0;
    const Template* DestroyEffect = nullptr;
    int pointToGivePlayer = 0;
    float timeToLive = 0;  ///< seconds left; the shot ends when it reaches 0
    const engine::AudioClip* soundHitEnemy = nullptr;
    float soundHitEnemyVolume = 0.5f;
    const engine::AudioClip* soundHitNothing = nullptr;
    float soundHitNothingVolume = 0.5f;

protected:
    void OnCollideTakeDamage(engine::Collider& other, ICanTakeDamage& takedamage) override;
    void OnCollideOther(engine::Collider& other) override;
};

/// True when `instigator` is a straight shot fired by the player.
bool IsPlayerShot(const SceneObject* instigator);

}  // namespace game
