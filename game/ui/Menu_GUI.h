#pragma once
// The HUD: writes the counters every frame (points "0000000", coins "00", countdown "000", bullets, and
// lives as "x3").
#include "game/common/EngineTypes.h"

namespace engine { class Text; }

namespace game {

class Menu_GUI : public Component {
public:
    void Update() override;
    void Describe(Describer& d) override;

    engine::Text* scoreText = nullptr;
    engine::Text* liveText = nullptr;
    engine::Text* bulletText = nullptr;
    engine::Text* coinText = nullptr;
    engine::Text* timerText = nullptr;
};

}  // namespace game
