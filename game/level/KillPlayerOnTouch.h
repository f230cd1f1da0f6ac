#pragma once
// A deadly zone (pits, water): a live player touching it dies through the level manager; with
// killEnemies anything that can take damage is deactivated; with killAnything every touching object is.
#include "game/common/EngineTypes.h"

namespace engine { class Collider; }

namespace game {

class KillPlayerOnTouch : public Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void Describe(Describer& d) override;

    bool killEnemies = false;
    bool killAnything = false;
};

}  // namespace game
