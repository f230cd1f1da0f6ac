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
    void AssignOnjectToCheckPoint(IPlayerRespawnListener* listener);

    std::vector<IPlayerRespawnListener*> listListener;

private:
    // Handles to the listeners' components, beside listListener: a listener destroyed since it was
    // registered (a shot enemy, an auto-destroyed object) is skipped instead of called.
    struct Owner {
        Ref<Component> component;
        bool isComponent;
    };
    std::vector<Owner> listenerOwners;
};

}  // namespace game
