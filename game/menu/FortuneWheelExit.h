#pragma once
// The way back from the fortune wheel scene to the main menu (its close button; the screen's focus scope
// gives Escape and the pad's East the same action). Coming back
// from the wheel counts as having dealt with the menu's welcome panel for this run.
#include "game/common/EngineTypes.h"

namespace game {

class FortuneWheelExit : public Component {
public:
    void Describe(Describer& d) override;

    void Close();

private:
    bool closing = false;
};

}  // namespace game
