#pragma once
// The player's health bar: the bar's x scale is the player's Health / maxHealth.
#include "game/common/EngineTypes.h"

namespace game {

class Player;

class HealthBar : public Component {
public:
    void Start() override;
    void Update() override;
    void Describe(Describer& d) override;

    SceneObject* forceGroundSprite = nullptr;  ///< the coloured bar
    game::Player* player = nullptr;            ///< found when the component first runs
};

}  // namespace game
