#pragma once
// The third boss flies. It drifts between its PointBackUps at half its flying speed; Play() starts the wait
// before a dive (attackMin to attackMax seconds); a dive homes in on the player at speedAttack until it is
// within 0.1 units of them, then it retreats at twice its flying speed to a random point and starts the
// next wait there. A hit sends it retreating at once. It faces the way it moves. Touching it follows the
// first boss's contact rule, but a stomp bounces the player by the boss's own facing. The lethal hit drops
// it with physics and finishes the level. Its animator's bool "isDiving" is true while it dives.
#include "game/bosses/BossContact.h"
#include "game/common/EngineTypes.h"
#include "game/common/ICanTakeDamage.h"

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

class BOSS_3 : public Component, public ICanTakeDamage {
public:
    void Start() override;
    void Update() override;
    void OnTriggerStay(engine::Collider& other) override;
    void Describe(Describer& d) override;

    void Play();
    /// The wait before a dive; at its end the dive starts.
    Sequence AttackCo();
    /// Ends a dive: off to a random point of PointBackUps at twice the flying speed.
    void BackUp();
    /// Every argument is ignored: each hit costs damagePerHit and sends the boss retreating.
    void TakeDamage(float damage, Vector2 force, SceneObject* instigator, Vector2 hitPoint) override;

    bool IsDiving() const { return attack; }
    bool IsRetreating() const { return backup; }
    bool IsDead() const { return isDead; }
    SceneObject* RetreatTarget() const { return pointBackUp; }
    SceneObject* DriftTarget() const { return currentPatrolPoint; }

    float health = 100;
    float damagePerHit = 10;
    const engine::AudioClip* attackSound = nullptr;
    float attackSoundVolume = 0.5f;
    const engine::AudioClip* deadSound = nullptr;
    float deadSoundVolume = 0.5f;
    HealthBarEnemy* HealthBar = nullptr;
    float speedFly = 3;
    /// Diving speed; at 0 a dive hangs in place.
    float speedAttack = 0;
    float attackMin = 5;
    float attackMax = 10;
    std::vector<SceneObject*> PointBackUps;  ///< required: at least one
    int DamageToPlayer = 0;
    float rateDamage = 0.2f;
    Vector2 pushPlayer{0, 10};
    bool canBeKillOnHead = false;

    /// Within this distance a target counts as reached.
    static constexpr float reach = 0.1f;
    /// The hop a dead boss gets (continuous mode, one physics step) before it falls.
    static constexpr Vector2 deadHop{0, 200};

private:
    SceneObject* RandomPoint();
    /// Moves toward `target` by at most `maxStep`; true when it is then within reach.
    bool FlyToward(Vector2 target, float maxStep);

    engine::Animator* anim = nullptr;
    SceneObject* pointBackUp = nullptr;
    SceneObject* currentPatrolPoint = nullptr;
    Player* player = nullptr;
    bool attack = false;
    bool backup = false;
    float oldPos = 0;
    float currentPos = 0;
    bool isDead = false;
    engine::Body* rig = nullptr;
    float nextDamage = 0;
};

}  // namespace game
