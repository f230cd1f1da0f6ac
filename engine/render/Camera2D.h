#pragma once
// The orthographic camera: world units with y up, screen pixels with y down. Pixel art is 16 pixels
// per unit; in pixel-perfect mode the scale is snapped so every art pixel covers a whole number of
// screen pixels, and draw rectangles are rounded to whole pixels.
#include "engine/core/Math.h"

namespace engine {

class Camera2D {
public:
    static constexpr float kArtPixelsPerUnit = 16;

    Vector2 position;             // world point at the centre of the viewport
    float orthographicSize = 5;   // half the view height in world units, as asked for
    bool pixelPerfect = true;     // snap the scale to a whole multiple of 16 screen pixels per unit
    Rect viewport{0, 0, 1280, 720};  // in screen pixels; x, y its top-left corner

    /// Screen pixels per world unit: viewport height / (2 × orthographicSize), snapped to the nearest
    /// multiple of 16 in pixel-perfect mode when that is at least 16 (zoomed further out it stays exact).
    float PixelsPerUnit() const;
    /// Screen pixels per art pixel (a whole number in pixel-perfect mode unless zoomed far out).
    float PixelScale() const { return PixelsPerUnit() / kArtPixelsPerUnit; }
    /// Half the view height in world units after snapping.
    float EffectiveOrthographicSize() const;

    /// Exact mappings, inverse of each other.
    Vector2 WorldToScreen(Vector2 world) const;
    Vector2 ScreenToWorld(Vector2 screen) const;
    /// The world rectangle seen through the viewport (x, y its lower-left corner).
    Rect ViewRect() const;

    /// A world rectangle (x, y lower-left) as a screen rectangle (x, y top-left) with both corners on
    /// whole pixels of a grid fixed to the camera, so that neighbouring tiles share edges and objects on
    /// the art-pixel grid do not shimmer against each other while the camera moves.
    Rect WorldRectToScreen(const Rect& world) const;
    /// A world point on that same whole-pixel grid.
    Vector2 WorldToScreenPixel(Vector2 world) const;

private:
    Vector2 PixelOrigin(float ppu) const;
};

}  // namespace engine
