/*
 * Draws a text label at its object's world position, scaled by the camera. WorldBounds gives a
 * rough box around it in world units, while Draw converts size and position to screen pixels; both
 * leave out text that is empty or fully transparent.
 */
#include "game/rewards/TextMesh.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace game {

bool TextMesh::WorldBounds(const engine::Camera2D&, engine::Rect& out) const {
    if (text.empty() || color.a <= 0) return false;
    engine::Vector3 p = GameObject().GetTransform().Position();
    // Generous: a line of this many characters at this size, in world units (16 art pixels a unit).
    float w = fontSize * static_cast<float>(text.size()) / 16.0f, h = fontSize * 2 / 16.0f;
    // Centred on the object: "2,500 COINS" at size 10 has 11 characters, so the box is 6.875 wide
    // and 1.25 high.
    out = {p.x - w / 2, p.y - h / 2, w, h};
    return true;
}

void TextMesh::Draw(engine::Renderer& renderer, const engine::Camera2D& view) {
    if (text.empty() || color.a <= 0) return;
    engine::Vector3 p = GameObject().GetTransform().Position();
    float scale = view.PixelScale();
    engine::TextStyle style;
    style.font = font.empty() ? engine::kDefaultFont : font;
    // Rounded to whole pixels, but at least 1, so a far zoom cannot ask for size 0.
    style.size = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    style.color = color;
    style.outlineWidth = outlineWidth * scale;
    // Multiplying the alphas makes the outline fade together with the text.
    style.outlineColor = {outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * color.a};
    renderer.DrawText(style, text, view.WorldToScreen({p.x, p.y}), engine::TextAlign::Center);
}

void TextMesh::Describe(engine::Describer& d) {
    d.Field("text", text)
        .Field("font", font)
        .Field("fontSize", fontSize)
        .Field("color", color)
        .Field("outlineWidth", outlineWidth)
        .Field("outlineColor", outlineColor);
    DescribeSorting(d);
}

}  // namespace game
