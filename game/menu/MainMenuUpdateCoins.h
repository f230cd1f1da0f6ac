#pragma once
// Shows the coin purse of the menus (a new player's first look stores the starting 25).
#include "game/common/EngineTypes.h"

namespace engine {
class Text;
}

namespace game {

class MainMenuUpdateCoins : public Component {
public:
    void Update() override;
    void Describe(Describer& d) override;

    engine::Text* coins = nullptr;
};

}  // namespace game
