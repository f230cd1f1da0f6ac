#pragma once
// Places one of several wheel templates in the scene and spins it: on start and on CreateNext() /
// CreatePrev() (which step through the list, wrapping round) it locks its child buttons, replaces the
// wheel, grows the new one from nothing in 0.25 s, and half a second after that unlocks the buttons and
// starts the new wheel's spin.
#include "game/common/EngineTypes.h"
#include "game/rewards/EaseAnim.h"

#include <vector>

namespace game {

class SceneButton;

class Instantiator : public Component {
public:
    std::vector<const Template*> wheels;
    EaseAnim ease = EaseAnim::EaseOutBack;
    int current = 0;
    Ref<SceneObject> currentGo, oldGo;
    std::vector<SceneButton*> buttons;

    void Start() override;
    void Describe(Describer& d) override;

    void CreateNext();
    void CreatePrev();

private:
    void Create();
    Sequence UnlockAndSpinCo();
    void SetButtons(bool interactable);
};

}  // namespace game
