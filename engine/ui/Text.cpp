/*
 * Turns a label's fields into one renderer call: StyleFor scales the font size and outline to
 * screen pixels, AnchorPoint picks the point in the screen rectangle, and Draw passes both on with
 * the alignment.
 */
#include "engine/ui/Text.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

Vector2 Text::AnchorPoint(const Rect& r) const {
    int i = static_cast<int>(alignment);
    // The enum runs row by row, three to a row, so MiddleRight (5) gives column 2 and row 1: the
    // right edge at half height.
    return {r.x + r.width * float(i % 3) * 0.5f, r.y + r.height * float(i / 3) * 0.5f};
}

const TextStyle& Text::StyleFor(const UiFrame& frame) {
    float scale = frame.PixelScale().y;
    if (style.font != font) style.font = font.empty() ? kDefaultFont : font;
    // A size of 32 at a vertical scale of 1.5 gives 48; tiny or negative sizes end at 1 pixel.
    style.size = std::max(1, static_cast<int>(std::lround(std::max(0.0f, fontSize) * scale)));
    style.color = DrawColor();
    style.outlineWidth = std::max(0.0f, outlineWidth) * scale;
    style.outlineColor = outlineColor;
    style.gradient = gradient;
    style.gradientTop = gradientTop;
    style.gradientBottom = gradientBottom;
    return style;
}

void Text::Draw(Renderer& renderer, const UiFrame& frame) {
    if (text.empty() || DrawColor().a <= 0) return;
    const TextStyle& s = StyleFor(frame);
    renderer.DrawText(s, text, AnchorPoint(frame.ScreenRect()), static_cast<TextAlign>(alignment));
}

void Text::Describe(Describer& d) {
    d.Field("text", text)
        .Field("font", font)
        .Field("fontSize", fontSize)
        .Field("color", color)
        .Field("alignment", alignment)
        .Field("outlineColor", outlineColor)
        .Field("outlineWidth", outlineWidth)
        .Field("gradient", gradient)
        .Field("gradientTop", gradientTop)
        .Field("gradientBottom", gradientBottom)
        .Field("raycastTarget", raycastTarget);
}

}  // namespace engine
