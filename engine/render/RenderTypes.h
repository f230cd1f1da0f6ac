#pragma once
// Value types shared by every renderer backend: texture ids, packed pixels, text styles.
#include "engine/core/Math.h"

#include <cstdint>
#include <string>

namespace engine {

/// A texture owned by one renderer. Zero is "no texture"; ids are never reused within a renderer.
struct TextureId {
    uint32_t value = 0;
    constexpr bool Valid() const { return value != 0; }
    constexpr explicit operator bool() const { return Valid(); }
    constexpr bool operator==(const TextureId&) const = default;
};

/// One pixel packed as 0xRRGGBBAA (a value, not a byte order, so it reads the same on every machine).
constexpr uint32_t PackRgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return (uint32_t(r) << 24) | (uint32_t(g) << 16) | (uint32_t(b) << 8) | uint32_t(a);
}
/// Colour channels 0..1 to bytes, clamped and rounded.
constexpr uint8_t ToByte(float v) { return uint8_t(math::Clamp01(v) * 255.0f + 0.5f); }
constexpr uint32_t PackRgba(Color c) { return PackRgba(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)); }
constexpr Color UnpackRgba(uint32_t p) {
    return {float(p >> 24) / 255.0f, float((p >> 16) & 255) / 255.0f, float((p >> 8) & 255) / 255.0f,
            float(p & 255) / 255.0f};
}

/// Where the given text position sits on the text's box.
enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// Offset from the anchor point to the top-left corner of a box of `size` aligned by `align`.
constexpr Vector2 AlignOffset(TextAlign align, Vector2 size) {
    int i = int(align);
    float fx = float(i % 3) * 0.5f, fy = float(i / 3) * 0.5f;
    return {-size.x * fx, -size.y * fy};
}

inline constexpr const char* kDefaultFont = "/usr/share/fonts/opentype/dosis/Dosis-Bold.otf";
inline constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct TextStyle {
    std::string font;            // path to a TTF/OTF file; empty means the default font
    int size = 32;               // pixel size of the font
    Color color = Color::White();
    float outlineWidth = 0;      // in pixels; 0 draws no outline
    Color outlineColor = Color::Black();
    bool gradient = false;       // when set, the glyphs shade from gradientTop to gradientBottom instead of color
    Color gradientTop = Color::White();
    Color gradientBottom = Color::White();
};

/// Draw calls counted per frame by every backend.
struct FrameStats {
    int sprites = 0;  // DrawTexture and each DrawTiled call
    int texts = 0;
    int shapes = 0;   // FillRect, DrawRectOutline, DrawLine
    int textRenders = 0;  // text textures rendered this frame (cache misses)
};

}  // namespace engine
