#pragma once
// The finish flag: the player touching it wins the level. Needs a box collider and a sprite renderer on
// its object.
#include "game/common/EngineTypes.h"

namespace game {

class GameFinishFlag : public Component {
public:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void HideSprite();
    bool reached = false;
};

}  // namespace game
