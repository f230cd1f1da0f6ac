#pragma once
// The second boss stands where it is and throws. Play() starts its rhythm: "Attack" at once (the throwing
// animation calls ThrowStone()), then again after a random 2 to 4 s for as long as the game is playing; once
// the state has left Playing at the end of a wait the rhythm ends for good. It does not hurt by contact.
// Every hit removes damagePerHit; the lethal one finishes the level.
#include "game/common/EngineTypes.h"
#include "game/common/ICanTakeDamage.h"

namespace engine {
class Animator;
class AudioClip;
class Body;
}  // namespace engine

namespace game {

class HealthBarEnemy;

class BOSS_2 : public Component, public ICanTakeDamage {
public:
    void Start() override;
    void Describe(Describer& d) override;

    void Play();
    /// The throwing rhythm: "Attack", wait `delay`, and on again while the game is playing.
    Sequence Attack(float delay);
    /// One copy of Stone at attackPoint; called by the throwing animation.
    void ThrowStone();
    /// Every argument is ignored: each hit costs damagePerHit.
    void TakeDamage(float damage, Vector2 force, SceneObject* instigator, Vector2 hitPoint) override;

    bool IsDead() const { return isDead; }

    float health = 100;
    float damagePerHit = 10;
    const engine::AudioClip* deadSound = nullptr;
    float deadSoundVolume = 0.5f;
    HealthBarEnemy* HealthBar = nullptr;
    const Template* Stone = nullptr;      ///< required: what is thrown
    SceneObject* attackPoint = nullptr;   ///< required: where thrown stones appear
    float MinAttackTime = 2;
    float MaxAttackTime = 4;

private:
    float NextDelay();

    engine::Animator* anim = nullptr;
    bool isDead = false;
    engine::Body* rig = nullptr;
};

}  // namespace game
