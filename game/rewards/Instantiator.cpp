/*
 * Swaps the wheel shown in the scene. Start, CreateNext and CreatePrev all end in Create, which
 * locks the buttons, destroys the old wheel, spawns the template at current and starts
 * UnlockAndSpinCo to unlock and spin.
 */
#include "game/rewards/Instantiator.h"

#include "engine/reflect/FieldTraits.h"
#include "game/rewards/SceneButton.h"
#include "game/rewards/SimpleTween.h"
#include "game/rewards/WheelController.h"

namespace game {

void Instantiator::Start() {
    buttons.clear();
    GameObject().GetComponentsInChildren(buttons, true);
    Create();
}

void Instantiator::SetButtons(bool interactable) {
    for (SceneButton* b : buttons)
        if (b) b->interactable = interactable;
}

void Instantiator::CreateNext() {
    if (wheels.empty()) return;
    current = (current + 1) % static_cast<int>(wheels.size());
    Create();
}

void Instantiator::CreatePrev() {
    if (wheels.empty()) return;
    int n = static_cast<int>(wheels.size());
    // Adding n keeps the remainder from going negative: with 3 wheels, 0 gives 2.
    current = (current - 1 + n) % n;
    Create();
}

void Instantiator::Create() {
    if (wheels.empty()) return;
    // current can be set from outside, so an index out of range is pulled in before use.
    current = std::clamp(current, 0, static_cast<int>(wheels.size()) - 1);
    SetButtons(false);
    oldGo = currentGo;
    if (SceneObject* old = oldGo.Get()) old->Destroy();
    const Template* t = wheels[static_cast<size_t>(current)];
    if (!t) return;
    SceneObject* wheel = GameObject().GetScene().Spawn(t, GameObject().GetTransform().Position());
    if (!wheel) return;
    currentGo = Ref<SceneObject>(wheel);
    Transform& tr = wheel->GetTransform();
    tr.SetLocalScale({0, 0, 1});
    SimpleTween::Value(*wheel, 0, 1, 0.25f).SetEase(ease).SetOnUpdate([&tr](float s) { tr.SetLocalScale({s, s, 1}); });
    // Drops a wait left by an earlier Create, which would unlock the buttons and spin this wheel
    // too soon.
    StopAllSequences();
    StartSequence(UnlockAndSpinCo());
}

Sequence Instantiator::UnlockAndSpinCo() {
    // Runs alongside the 0.25 s growth, so the wheel has been full size for about 0.25 s by then.
    co_await Wait(0.5f);
    SetButtons(true);
    if (SceneObject* wheel = currentGo.Get())
        if (auto* controller = wheel->GetComponent<WheelController>()) controller->StartSpin();
}

void Instantiator::Describe(Describer& d) {
    d.Field("wheels", wheels)
        .Field("ease", ease)
        .Field("current", current)
        .Method("CreateNext", &Instantiator::CreateNext)
        .Method("CreatePrev", &Instantiator::CreatePrev);
}

}  // namespace game
