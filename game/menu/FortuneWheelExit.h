#pragma once
// The way back from the fortune wheel scene to the main menu: its close button and Escape. Coming back
// from the wheel counts as having dealt with the menu's welcome panel for this run.
#include "game/common/EngineTypes.h"

namespace game {

class FortuneWheelExit : public Component {
public:
    void Update() override;
    void Describe(Describer& d) override;

    void Close();

private:
    bool closing = false;
};

}  // namespace game
