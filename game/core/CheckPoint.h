#pragma once
// A place along the level where the player starts or continues. Its x orders the checkpoints and decides
// when one is passed; its x and y are where the player is put. Objects registered with it return to their
// start state whenever the player is placed here.
#include "game/common/EngineTypes.h"
#include "game/common/IPlayerRespawnListener.h"

#include <vector>

namespace game {

class Player;

class CheckPoint : public Component {
public:
    void Describe(Describer& d) override;

    /// Places the player here, then notifies the listeners in registration order.
    void SpawnPlayer(game::Player* Player);
    void AssignOnjectToCheckPoint(IPlayerRespawnListener* listener) { listListener.push_back(listener); }

    std::vector<IPlayerRespawnListener*> listListener;
};

}  // namespace game
