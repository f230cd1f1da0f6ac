#pragma once
// The first boss, a ground brute. It waits until Play() (sent by the trigger area at the arena's door), then
// walks toward the player whenever one of its two sight rays sees them (the left ray first), strikes when
// the player is inside its strike zone (the damage lands delayHit later, only if the player is still
// there) and rests 1 to 3 s after each strike. Touching it pushes the player away (and hurts with
// DamageToPlayer); landing on it, when allowed, costs it a hit. Every hit removes damagePerHit, whatever
// its damage; the lethal one finishes the level. It is no respawn listener: a lost life leaves it as it is.
#include "game/bosses/BossContact.h"
#include "game/common/EngineTypes.h"
#include "game/common/ICanTakeDamage.h"
#include "engine/physics/QueryResults.h"

#include <cstdint>
#include <vector>

namespace engine {
class Animator;
class AudioClip;
class Body;
class Collider;
}  // namespace engine

namespace game {

class HealthBarEnemy;
class Player;

class BOSS_1 : public Component, public ICanTakeDamage {
public:
    void Start() override;
    void Update() override;
    void OnTriggerStay(engine::Collider& other) override;
    void Describe(Describer& d) override;

    /// Starts the fight.
    void Play();
    /// One strike: "attack" now, the damage check delayHit later.
    Sequence Attack();
    /// A rest of a random time in [min, max] seconds, during which the boss neither walks nor strikes.
    Sequence IdleDelay(float min, float max);
    /// Every argument is ignored: each hit costs damagePerHit.
    void TakeDamage(float damage, Vector2 force, SceneObject* instigator, Vector2 hitPoint) override;

    bool IsMoving() const { return moving; }
    bool IsDead() const { return isDead; }

    float speed = 1;
    float health = 100;
    float damagePerHit = 10;
    /// Author-set; no behaviour plays it.
    const engine::AudioClip* attackSound = nullptr;
    float attackSoundVolume = 0.5f;
    const engine::AudioClip* deadSound = nullptr;
    float deadSoundVolume = 0.5f;
    HealthBarEnemy* HealthBar = nullptr;
    float distanceDetectPlayer = 10;
    uint32_t playerLayer = 0;
    SceneObject* centerPoint = nullptr;  ///< required: centre of the strike zone
    /// Author-set; no behaviour reads it.
    float rangeAttack = 0.77f;
    float attackZone = 2;
    float givePlayerDamage = 30;
    float delayHit = 0.1f;
    /// Author-set; no behaviour reads it.
    float coolDown = 2;
    int DamageToPlayer = 0;
    float rateDamage = 0.2f;
    Vector2 pushPlayer{0, 10};
    bool canBeKillOnHead = false;

    /// The rest after each strike, seconds.
    static constexpr float restMin = 1, restMax = 3;
    /// The push a strike gives the player.
    static constexpr Vector2 strikeForce{0, 3};

private:
    /// The player inside the strike zone, with the point where it was found, or null.
    Player* PlayerInStrikeZone(Vector2& point);

    engine::Body* rig = nullptr;
    engine::Animator* anim = nullptr;
    Player* player = nullptr;
    float nextDamage = 0;
    engine::RaycastHit hit;
    bool moving = false;
    float x = 1;
    bool isDead = false;
    std::vector<engine::OverlapHit> strikeScratch;
};

}  // namespace game
