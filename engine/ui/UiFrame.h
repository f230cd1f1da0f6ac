#pragma once
// Where an interface element lies. Layout works in canvas units (reference pixels, y up, origin at the
// bottom-left of the canvas); element scales (the object's local scale, about its pivot) map a layout
// rectangle into the canvas; the canvas scale maps canvas units to screen pixels (y down).
#include "engine/core/Math.h"

#include <cmath>

namespace engine {

struct UiFrame {
    Rect rect;                 ///< layout rectangle, x, y its lower-left corner
    Vector2 origin{0, 0};      ///< layout point (0, 0) in canvas units
    Vector2 scale{1, 1};       ///< layout units to canvas units (product of element scales)
    float canvasScale = 1;     ///< canvas units to screen pixels
    float screenHeight = 720;  ///< in pixels, for the flip to y down

    /// A layout rectangle in screen pixels (x, y its top-left corner).
    Rect ToScreen(const Rect& r) const {
        float x0 = origin.x + r.x * scale.x, x1 = origin.x + (r.x + r.width) * scale.x;
        float y0 = origin.y + r.y * scale.y, y1 = origin.y + (r.y + r.height) * scale.y;
        if (x1 < x0) std::swap(x0, x1);
        if (y1 < y0) std::swap(y0, y1);
        return {x0 * canvasScale, screenHeight - y1 * canvasScale, (x1 - x0) * canvasScale, (y1 - y0) * canvasScale};
    }
    Rect ScreenRect() const { return ToScreen(rect); }
    /// Screen pixels per reference pixel along each axis (canvas scale times element scales).
    Vector2 PixelScale() const { return {canvasScale * std::fabs(scale.x), canvasScale * std::fabs(scale.y)}; }
};

}  // namespace engine
