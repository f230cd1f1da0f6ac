#pragma once
// The detection area of a leaping fish: the player's first entry sets the fish off and removes the area,
// so each fish leaps at most once per level.
#include "game/common/EngineTypes.h"

namespace game {

class MonsterFish;

class MonsterFishDetect : public Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void Describe(Describer& d) override;

    Ref<MonsterFish> monster;  ///< required (a handle: the fish may be destroyed first)
};

}  // namespace game
