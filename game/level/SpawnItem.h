#pragma once
// An item popping out of a block: launched at a random velocity when it starts and destroyed after
// timeToLive seconds unless a pick-up on it is collected first. Expected on the item: a Body (dynamic).
#include "game/common/EngineTypes.h"

namespace engine { class Body; }

namespace game {

class SpawnItem : public Component {
public:
    void Start() override;
    void Describe(Describer& d) override;

    float timeToLive = 5;
    Vector2 minForce;  ///< lower corner of the random launch velocity, units per second
    Vector2 maxForce;  ///< upper corner
    engine::Body* rig = nullptr;
};

}  // namespace game
