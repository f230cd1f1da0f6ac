/*
 * Maps between world units with y up and screen pixels with y down, using the scale from
 * PixelsPerUnit throughout. The point mappings and ViewRect are exact, while WorldToScreenPixel
 * and WorldRectToScreen round onto a grid that starts at PixelOrigin.
 */
#include "engine/render/Camera2D.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Halves go upward on both sides of zero (-2.5 gives -2), so the rounding does not change
// direction at the world origin.
float RoundPixel(float v) { return std::floor(v + 0.5f); }

}  // namespace

float Camera2D::PixelsPerUnit() const {
    float exact = std::max(viewport.height, 1.0f) / (2 * std::max(orthographicSize, 1e-4f));
    // Below 16 the rounding could reach 0, and the inverse mapping would divide by it. Otherwise,
    // a height of 720 and size 5 give 72, or 4.5 steps, which becomes 5 steps: 80.
    if (!pixelPerfect || exact < kArtPixelsPerUnit) return exact;
    return RoundPixel(exact / kArtPixelsPerUnit) * kArtPixelsPerUnit;
}

float Camera2D::EffectiveOrthographicSize() const {
    return std::max(viewport.height, 1.0f) / (2 * PixelsPerUnit());
}

Vector2 Camera2D::WorldToScreen(Vector2 world) const {
    float ppu = PixelsPerUnit();
    return {viewport.x + viewport.width / 2 + (world.x - position.x) * ppu,
            viewport.y + viewport.height / 2 - (world.y - position.y) * ppu};
}

Vector2 Camera2D::ScreenToWorld(Vector2 screen) const {
    float ppu = PixelsPerUnit();
    return {position.x + (screen.x - viewport.x - viewport.width / 2) / ppu,
            position.y - (screen.y - viewport.y - viewport.height / 2) / ppu};
}

Rect Camera2D::ViewRect() const {
    float ppu = PixelsPerUnit();
    float w = viewport.width / ppu, h = viewport.height / ppu;
    return {position.x - w / 2, position.y - h / 2, w, h};
}

Vector2 Camera2D::PixelOrigin(float ppu) const {
    // Screen position of the world origin, on a whole pixel.
    return {RoundPixel(viewport.x + viewport.width / 2 - position.x * ppu),
            RoundPixel(viewport.y + viewport.height / 2 + position.y * ppu)};
}

Vector2 Camera2D::WorldToScreenPixel(Vector2 world) const {
    float ppu = PixelsPerUnit();
    Vector2 o = PixelOrigin(ppu);
    return {o.x + RoundPixel(world.x * ppu), o.y - RoundPixel(world.y * ppu)};
}

Rect Camera2D::WorldRectToScreen(const Rect& world) const {
    float ppu = PixelsPerUnit();
    Vector2 o = PixelOrigin(ppu);
    // Rounds edges, not widths: at 50 pixels per unit, tiles spanning 0 to 0.25 and 0.25 to 0.5
    // meet at 13, with widths 13 and 12.
    float left = o.x + RoundPixel(world.x * ppu), right = o.x + RoundPixel((world.x + world.width) * ppu);
    float top = o.y - RoundPixel((world.y + world.height) * ppu), bottom = o.y - RoundPixel(world.y * ppu);
    return {std::min(left, right), std::min(top, bottom), std::fabs(right - left), std::fabs(bottom - top)};
}

}  // namespace engine
