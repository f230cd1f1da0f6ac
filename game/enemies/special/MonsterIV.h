#pragma once
// A monster hanging kinematic on a springy rope from linePoint. A DetectMonsterFalling area makes it
// dynamic, so it drops and bounces on its spring; any hit cuts it loose for scoreRewarded points.
#include "game/common/EngineTypes.h"
#include "game/common/ICanTakeDamage.h"
#include "game/common/IPlayerRespawnListener.h"

namespace engine {
class AudioClip;
class Body;
class SpringJoint;
}  // namespace engine

namespace game {

/// The rope as a line of two points, drawn by whoever renders it while `visible`.
struct RopeLine {
    Vector3 points[2];  ///< 0: where the rope is fixed; 1: the monster
    bool visible = true;
};

class MonsterIV : public Component, public ICanTakeDamage, public IPlayerRespawnListener {
public:
    void Start() override;
    void Update() override;
    void Describe(Describer& d) override;

    void Dead();
    /// Any hit kills.
    void TakeDamage(float damage, Vector2 force, SceneObject* instigator, Vector2 hitPoint) override;
    /// Hangs at its start again: kinematic, on its spring, rope shown.
    void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) override;

    const RopeLine& Line() const { return line; }

    const engine::AudioClip* soundDead = nullptr;
    const Template* deadFx = nullptr;
    int scoreRewarded = 200;
    SceneObject* linePoint = nullptr;  ///< required: where the rope is fixed

    /// The push up a killed monster gets (continuous mode, one physics step) before it falls away.
    static constexpr Vector2 kDeadHop{0, 300};

private:
    void UpdateLine();

    RopeLine line;
    Vector3 oldPosition;
    engine::SpringJoint* springJoint = nullptr;  ///< required, on the same object
    engine::Body* rig = nullptr;                 ///< required, on the same object
    /// The spring was made while the body hung kinematic: its stiffness came out as none, so it is made
    /// again once the body drops.
    bool springMadeHanging = false;
};

}  // namespace game
