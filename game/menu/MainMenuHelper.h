#pragma once
// Shows and hides the menu's help overlay (hidden when the menu starts).
#include "game/common/EngineTypes.h"

namespace game {

class MainMenuHelper : public Component {
public:
    void Start() override;
    void Describe(Describer& d) override;

    void ShowHelper();
    void HideHelper();

    SceneObject* Helper = nullptr;
};

}  // namespace game
