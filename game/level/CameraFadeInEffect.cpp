#include "game/level/CameraFadeInEffect.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteField.h"

namespace game {

// A copy made during a frame is drawn in that frame before its Start: it shows its start colour then.
void CameraFadeInEffect::Awake() { colorLerp = color; }

void CameraFadeInEffect::Start() {
    currentTime = 0;
    colorLerp = color;
}

void CameraFadeInEffect::Update() {
    currentTime += Time().deltaTime;
    Blend();
    if (currentTime > time) GameObject().Destroy();
}

void CameraFadeInEffect::Blend() {
    // A time of zero or less is over at once rather than a division by zero.
    float t = time > 0 ? math::Clamp01(currentTime / time) : 1.0f;
    colorLerp = {color.r - color.r * t, color.g - color.g * t, color.b - color.b * t, color.a - color.a * t};
}

void CameraFadeInEffect::Draw(engine::Renderer& renderer, const engine::UiFrame&) {
    if (colorLerp.a <= 0) return;
    Vector2 screen = renderer.ScreenSize();
    Rect whole{0, 0, screen.x, screen.y};
    if (whiteTexture)
        renderer.DrawTexture(whiteTexture->texture, whiteTexture->rect, whole, 0, {0.5f, 0.5f}, false, false, colorLerp);
    else
        renderer.FillRect(whole, colorLerp);
}

void CameraFadeInEffect::Describe(Describer& d) {
    d.Field("whiteTexture", whiteTexture)
        .Field("color", color)
        .Field("time", time)
        .Field("currentTime", currentTime)
        .Field("colorLerp", colorLerp);
}

}  // namespace game
