#pragma once
// The controlled character.
#include "game/common/EngineTypes.h"
#include "game/common/ICanTakeDamage.h"

namespace game {

class Player : public Component, public ICanTakeDamage {
public:
    void Describe(Describer& d) override;
    void TakeDamage(float damage, Vector2 force, SceneObject* instigator, Vector2 hitPoint) override;

    /// The level is won: the character stops taking input.
    void GameFinish();
    /// Placed at a checkpoint, alive again.
    void RespawnAt(Vector2 position);
    void Kill();

    bool isPlaying = true;
    bool isFinish = false;
};

}  // namespace game
