#pragma once
// Makes sprites and interface graphics (images, texts) pulse their opacity: FlashingAlpha() runs a
// cycled tween over `period` seconds that scales each one's initial alpha by (cos v + 1) / 2, so they
// start fully shown, fade out by half the period and come back. Cancel() restores the initial colours.
#include "game/common/EngineTypes.h"

#include <vector>

namespace engine {
class SpriteRenderer;
class Graphic;
}  // namespace engine

namespace game {

class ColorFlasher {
public:
    ColorFlasher(SceneObject& owner, float period);
    ~ColorFlasher();
    ColorFlasher(const ColorFlasher&) = delete;
    ColorFlasher& operator=(const ColorFlasher&) = delete;

    /// Adds a graphic to drive; its colour now is the colour it gets back.
    void Add(engine::SpriteRenderer& sprite);
    void Add(engine::Graphic& graphic);

    void FlashingAlpha();
    void Cancel();

    float period;

private:
    struct Driven {
        Ref<engine::SpriteRenderer> sprite;
        Ref<engine::Graphic> graphic;
        Color initial;
    };
    void SetAlphaFactor(float factor);

    Ref<SceneObject> owner;
    std::vector<Driven> driven;
    int tweenId = 0;
};

}  // namespace game
