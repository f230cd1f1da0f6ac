#pragma once
// The shared behaviour of walking (and, through its variants, flying and shell-hiding) enemies. Each frame
// the enemy walks along its direction at moveSpeed under its own gravity, turns at walls and (unless
// ignoreCheckGroundAhead) at ledge edges, and a shooting enemy fires at a player in its line of sight. Hits
// count in hits or in health; each one knocks the enemy back for 0.35 s, and the lethal one ends in Dead():
// sound, points with a "+points" floating text, effects, an optional item, colliders off. A respawn at the
// enemy's checkpoint brings it back alive at its start. Its Controller2D moves it after all per-frame updates.
#include "game/common/EngineTypes.h"
#include "game/common/ICanTakeDamage.h"
#include "game/common/IPlayerRespawnListener.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Animator;
class AudioClip;
class RenderComponent;
}

namespace game {

class Controller2D;

class EnemyAI : public Component, public ICanTakeDamage, public IPlayerRespawnListener {
public:
    enum class HealthType : int { HitToKill = 0, HealthAmount = 1 };

    /// Seconds every hit holds the enemy in its knock-back.
    static constexpr float pushBackTime = 0.35f;

    /// A dead enemy ignores hits. `force.x` is applied along the player's facing, `force.y` upward; an
    /// instigator carrying a Block kills outright.
    void TakeDamage(float damage, Vector2 force, SceneObject* instigator, Vector2 hitPoint) override;
    /// Alive again at the start position and scale, walking left, colliders on. Both arguments are ignored.
    void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) override;
    void Start() override;
    /// Stops the enemy for good once the level is finished; turns; looks for the player to shoot.
    void Update() override;
    /// The move through the controller: walking speed, gravity, stop on floors and ceilings.
    void LateUpdate() override;
    void Describe(Describer& d) override;

    /// Replaces the velocity, units per second.
    void SetForce(float x, float y);
    /// Fires one projectile from PointSpawn along the walking direction when the fire timer allows.
    void FireProjectile();
    /// The knock-back: the velocity from pushForce for `delay` seconds, then patrolling again or Dead().
    Sequence PushBack(float delay);

    Vector3 Velocity() const { return velocity; }
    Vector2 Direction() const { return _direction; }
    float FireIn() const { return _fireIn; }

    float gravity = 35;
    /// Read by nothing: the push-back runs whatever its value.
    bool pushEnemyBack = true;
    Vector2 pushForce;
    const Template* spawnItemWhenDead = nullptr;
    float moveSpeed = 3;
    bool ignoreCheckGroundAhead = false;
    const Template* DestroyEffect = nullptr;
    HealthType healthType = HealthType::HitToKill;
    int maxHitToKill = 1;
    int currentHitLeft = 0;
    float health = 0;
    float currentHealth = 0;
    int pointToGivePlayer = 0;
    const Template* HurtEffect = nullptr;
    const engine::AudioClip* hurtSound = nullptr;
    float hurtSoundVolume = 0.5f;
    const engine::AudioClip* deadSound = nullptr;
    float deadSoundVolume = 0.5f;
    bool isUseProjectile = false;
    uint32_t shootableLayer = 0;
    /// Muzzle of the shots and place of the death item; the enemy's own place when unset.
    SceneObject* PointSpawn = nullptr;
    /// A template whose root carries a Projectile component.
    const Template* projectile = nullptr;
    float fireRate = 1;
    float detectDistance = 10;

    bool isPlaying = false;  ///< active and steering itself
    bool isSocking = false;  ///< stunned: neither steers, turns nor fires
    bool isDead = false;     ///< the lethal hit has been taken

    Controller2D* controller = nullptr;  ///< required, on the same object

protected:
    virtual void HitEvent();
    virtual void Dead();
    /// Called at the end of a respawn.
    virtual void OnRespawn() {}

    /// Sets the trigger `name` when the animator is present and the name is not "n/a".
    static void SetNamedTrigger(engine::Animator* animator, const std::string& name);
    /// Turns round: the direction and the sign of the horizontal scale.
    void Flip();
    /// The muzzle's place, or the enemy's own when PointSpawn is unset.
    Transform& SpawnPoint() const;

    Vector3 velocity;
    Vector2 _direction;
    Vector2 _startPosition;
    Vector2 _startScale;

private:
    /// While dead, the enemy's renderers draw on "Foreground": its fall off the screen shows in front of
    /// the ground it passes through. Respawning puts each back on the layer it had.
    void DrawInFrontWhileDead(bool dead);

    float _fireIn = 0;
    std::vector<std::pair<engine::RenderComponent*, std::string>> _aliveLayers;
};

/// Enables or disables every box collider, then every circle collider, on `object` itself.
void SetBoxAndCircleCollidersEnabled(SceneObject& object, bool enabled);

}  // namespace game

namespace engine {
template <class E> struct EnumNames;
template <> struct EnumNames<game::EnemyAI::HealthType> {
    static constexpr std::array<const char*, 2> names = {"HitToKill", "HealthAmount"};
};
}  // namespace engine
