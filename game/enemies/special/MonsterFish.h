#pragma once
// A fish that waits, kinematic, until its detection area sees the player, then turns along Attackdirection
// and leaps: a one-off push, after which gravity carries it. Any hit kills it for scoreRewarded points.
#include "game/common/EngineTypes.h"
#include "game/common/ICanTakeDamage.h"
#include "game/common/IPlayerRespawnListener.h"

namespace engine {
class AudioClip;
class Body;
}  // namespace engine

namespace game {

class MonsterFish : public Component, public ICanTakeDamage, public IPlayerRespawnListener {
public:
    void Start() override;
    void Describe(Describer& d) override;

    /// Turns towards Attackdirection and leaps delayAttack seconds later.
    void Attack();
    void Dead();
    /// Any hit kills.
    void TakeDamage(float damage, Vector2 force, SceneObject* instigator, Vector2 hitPoint) override;
    /// Back at its start, unturned, colliders on, waiting kinematic and still.
    void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) override;

    /// The angle, in degrees, between two vectors (0 when either has no length).
    static float UnsignedAngle(Vector2 from, Vector2 to);

    Vector2 Attackdirection;  ///< author-set direction of the leap
    float AttackForce = 750;  ///< continuous-mode force of the leap, applied for one physics step
    float delayAttack = 0.35f;
    const engine::AudioClip* soundAttack = nullptr;
    const engine::AudioClip* soundDead = nullptr;
    const Template* deadFx = nullptr;
    int scoreRewarded = 200;

    /// Degrees the fish turns by when it attacks (negative: clockwise).
    float Rotation() const { return rotation; }

private:
    Sequence WaitAndAttack(float time);

    Vector3 oldPosition;
    float rotation = 0;
    engine::Body* rig = nullptr;  ///< required, on the same object
};

}  // namespace game
