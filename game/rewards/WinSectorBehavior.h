#pragma once
// The base of the win display the wheel shows after a spin: when it is created it finds the wheel above
// it and plays the win of the wheel's winning sector; when it is destroyed it cancels.
#include "game/common/EngineTypes.h"

namespace game {

class Sector;
class WheelController;

class WinSectorBehavior : public Component {
public:
    Sector* WinSector() const { return winSector; }
    WheelController* Wheel() const { return wheel; }

    virtual void PlayWin() {}
    virtual void Cancel() {}

    void Awake() override;
    void OnDestroy() override;
    void Describe(Describer&) override {}

private:
    Sector* winSector = nullptr;
    WheelController* wheel = nullptr;
    bool playing = false;
};

}  // namespace game
