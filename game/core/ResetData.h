#pragma once
// A maintenance tool bound to buttons: wipe all progress, or open every world and level.
#include "game/common/EngineTypes.h"

namespace game {

class SoundManager;

class ResetData : public Component {
public:
    void Start() override;
    void Describe(Describer& d) override;

    void Reset();
    void UnlockAll();

    SoundManager* soundManager = nullptr;

private:
    void ReloadScene();
};

/// Sets the target frame rate to 60 when it first runs.
class GameMode : public Component {
public:
    void Start() override;
};

}  // namespace game
