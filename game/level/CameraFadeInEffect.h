#pragma once
// A full-screen colour that fades to clear when a level starts or the player respawns. It is an
// interface graphic: put it on an object with a Canvas of a high sortingOrder so it covers everything.
// `color` (the graphic's colour) is the overlay at the start; over `time` seconds the overlay blends
// straight to transparent black, and once more than `time` has passed the object destroys itself. Every
// interface drawing pass draws whiteTexture (a plain fill without one) tinted by colorLerp over the
// whole screen. It lets pointers through.
#include "engine/ui/Graphic.h"
#include "game/common/EngineTypes.h"

namespace engine { struct Sprite; }

namespace game {

class CameraFadeInEffect : public engine::Graphic {
public:
    CameraFadeInEffect() { raycastTarget = false; }

    const engine::Sprite* whiteTexture = nullptr;
    // `color` is Graphic::color.
    float time = 1;
    float currentTime = 0;
    Color colorLerp = Color::Clear();

    void Awake() override;
    void Start() override;
    void Update() override;
    void Draw(engine::Renderer& renderer, const engine::UiFrame& frame) override;
    void Describe(Describer& d) override;

private:
    void Blend();
};

}  // namespace game
