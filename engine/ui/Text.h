#pragma once
// A text label in the element's rectangle: placed at one of nine anchor points of the rectangle and aligned
// there ("UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
// "LowerCenter", "LowerRight"; lines of several-line text align the same way). Sizes are in reference
// pixels and follow the canvas scale. The default look is the interface's: Dosis Bold, white, with a
// dark outline; `gradient` shades the glyphs from gradientTop to gradientBottom instead of `color`.
// Labels do not catch pointers unless raycastTarget is set.
#include "engine/reflect/FieldType.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Graphic.h"

#include <array>
#include <string>

namespace engine {

/// In the order of TextAlign, so one converts to the other by value.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

template <> struct EnumNames<TextAnchor> {
    static constexpr std::array<const char*, 9> names{"UpperLeft", "UpperCenter", "UpperRight",
                                                      "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                      "LowerLeft", "LowerCenter", "LowerRight"};
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    /// A font file path; empty means Dosis Bold (the renderer falls back further when that is missing).
    std::string font = kDefaultFont;
    float fontSize = 32;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Color outlineColor{29 / 255.0f, 43 / 255.0f, 83 / 255.0f, 1};
    float outlineWidth = 2;
    bool gradient = false;
    Color gradientTop = Color::White();
    Color gradientBottom{1, 235 / 255.0f, 4 / 255.0f, 1};

    /// Where the text is placed on screen and how it aligns there, for a frame.
    Vector2 AnchorPoint(const Rect& screenRect) const;
    /// The style it is drawn with in a frame (font size and outline scaled to screen pixels).
    const TextStyle& StyleFor(const UiFrame& frame);

    void Draw(Renderer& renderer, const UiFrame& frame) override;
    void Describe(Describer& d) override;

private:
    TextStyle style;  // kept so that drawing reuses its font string
};

}  // namespace engine
