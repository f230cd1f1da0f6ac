#pragma once
// A water surface whose repeating texture scrolls with game time: offset x = the remainder of
// speed × game time divided by 1 (speed in texture widths per second); its y is left as it is.
#include "game/common/EngineTypes.h"

namespace engine { class RepeatingTexture; }

namespace game {

class WaterScrollingEffect : public Component {
public:
    float speed = 0;
    engine::RepeatingTexture* water = nullptr;  // the object's own, found at start

    void Start() override;
    void Update() override;
    void Describe(Describer& d) override;
};

}  // namespace game
