#pragma once
// Short-lived objects (effects, debris): the object destroys itself destroyAfterTime seconds after this
// component is created.
#include "game/common/EngineTypes.h"

namespace game {

class AutoDestroy : public Component {
public:
    void Awake() override;
    void Describe(Describer& d) override;

    float destroyAfterTime = 3;
};

}  // namespace game
