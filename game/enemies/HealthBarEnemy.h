#pragma once
// A bar scaled by currentHealth / maxHealth along x; the bosses write both numbers.
#include "game/common/EngineTypes.h"

namespace game {

class HealthBarEnemy : public Component {
public:
    void Update() override;
    void Describe(Describer& d) override;

    SceneObject* forceGroundSprite = nullptr;  ///< the coloured bar
    float maxHealth = 1;
    float currentHealth = 1;
};

/// The bar's length for `current` of `max`; an empty pool (max ≤ 0) shows an empty bar.
float HealthRatio(float current, float max);

}  // namespace game
