#pragma once
// A button made of a sprite with a collider in the world (the wheel's spin and close buttons), pressed
// through the touch dispatcher. It shows pressedSprite while pressed; a toggle (canFixed) stays pressed
// until the next press. The click (clickEvent, then clickEventAction) comes on the release of a press
// it took. While not interactable it ignores touches entirely.
#include "game/rewards/TouchPadMessageTarget.h"
#include "engine/ui/UiEvent.h"

#include <functional>

namespace engine {
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace game {

class SceneButton : public TouchPadMessageTarget {
public:
    const engine::Sprite* normalSprite = nullptr;
    const engine::Sprite* pressedSprite = nullptr;
    bool canFixed = false;
    bool interactable = true;
    engine::UiEvent clickEvent;
    std::function<void(SceneButton&)> clickEventAction;
    Ref<engine::SpriteRenderer> spriteRenderer;
    bool pDown = false;

    bool Pressed() const { return pressed; }
    void SetPressed(bool value);

    void Start() override;
    void Describe(Describer& d) override;

private:
    void OnPointerDown();
    void OnPointerUp();
    void ShowSprite();
    bool pressed = false;
};

}  // namespace game
