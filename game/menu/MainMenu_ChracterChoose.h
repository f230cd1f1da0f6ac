#pragma once
// A character card: bought once with coins ("Character" + its number = 1), then picked as the character
// the levels spawn. The pick is stored by number and by the stable id of the character's template, and
// handed to the character holder at once. While locked the card shows its price and buy button; once
// open its state label reads "Picked" for the stored pick and "Choose" otherwise.
#include "game/common/EngineTypes.h"

namespace engine { class Text; }

namespace game {

class SoundManager;

class MainMenu_ChracterChoose : public Component {
public:
    void Start() override;
    void Update() override;
    void Describe(Describer& d) override;

    void Unlock();
    void Pick();

    int characterID = 1;
    int price = 0;
    const Template* character = nullptr;
    bool unlockDefault = false;
    SceneObject* UnlockButton = nullptr;
    engine::Text* pricetxt = nullptr;
    engine::Text* state = nullptr;
    bool isUnlock = false;
    SoundManager* soundManager = nullptr;
};

}  // namespace game
