#pragma once
// A fireball that points its sprite the way it moves vertically (up: upright; falling or still: upside
// down). Its motion comes from other components or animation. Only a straight shot can put it out.
#include "game/common/EngineTypes.h"
#include "game/common/ICanTakeDamage.h"
#include "game/common/IPlayerRespawnListener.h"

namespace game {

class FireBallAI : public Component, public ICanTakeDamage, public IPlayerRespawnListener {
public:
    void Start() override;
    void Update() override;
    void Describe(Describer& d) override;

    /// Deactivates the fireball when isKillByProjectile and the instigator is a straight shot; else nothing.
    void TakeDamage(float damage, Vector2 force, SceneObject* instigator, Vector2 hitPoint) override;
    /// Active again where it is.
    void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) override;

    bool isKillByProjectile = true;

private:
    float oldY = 0;
};

}  // namespace game
