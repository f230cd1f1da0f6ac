#pragma once
// A stone that sets off toward where the player stood when it appeared and flies on in a straight line,
// at a speed picked at random in [speedMin, speedMax]. It never re-aims and never stops by itself.
#include "game/common/EngineTypes.h"

namespace game {

class Player;

class ChasingStone : public Component {
public:
    void Start() override;
    void Update() override;
    void Describe(Describer& d) override;

    float speedMin = 2;
    float speedMax = 3;
    Vector2 direction;  ///< unit vector toward the player at start-up, or (0, 0)
    const Template* ExplosionFx = nullptr;  ///< author-set; no behaviour uses it yet

    float Speed() const { return speed; }

private:
    game::Player* player = nullptr;
    float speed = 0;
};

}  // namespace game
