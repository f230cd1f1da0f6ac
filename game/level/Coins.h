#pragma once
// Spins a coin: whenever its object becomes active, an endless rotation shake of 4 to 6 seconds a cycle.
#include "engine/tween/TweenHandle.h"
#include "game/common/EngineTypes.h"

namespace game {

class Coins : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    /// The running shake, ended when the object is deactivated so a later activation starts afresh.
    engine::TweenHandle spin;
    /// The local rotation the shake swings about, put back when it is ended.
    float restRotation = 0;
};

}  // namespace game
