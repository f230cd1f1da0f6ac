#pragma once
// The game-over screen: shows the life count before the loss, one second later the count after it with the
// "live" animation, then the continue buttons, or only the start-over choice when no life is left. The
// next-level button stays only when a later level of the world is already open.
#include "game/common/EngineTypes.h"

namespace engine { class Text; }

namespace game {

class Menu_Gameover : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void Describe(Describer& d) override;

    Sequence SubtractLiveCo(float time);

    engine::Text* liveText = nullptr;
    SceneObject* Next = nullptr;
    SceneObject* StartOver = nullptr;
    SceneObject* Buttons = nullptr;
    int lives = 0;
};

}  // namespace game
