#pragma once
// Cutting a sprite into nine pieces: corners keep their size, edges stretch along one axis, the centre
// along both. Rectangles are in texture pixels (src) and screen pixels (dst), x, y their top-left corner.
#include "engine/core/Math.h"

namespace engine {

/// Border widths in sprite pixels, as content writes them: [left, bottom, right, top].
struct SliceBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool IsZero() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    constexpr bool operator==(const SliceBorder&) const = default;
};

struct SlicePiece {
    Rect src;
    Rect dst;
};

/// Fills `out` with the non-empty pieces (at most 9, rows top to bottom, left to right) and returns how
/// many. Borders cover `pixelScale` screen pixels per sprite pixel; where two borders do not fit in the
/// destination (or in the sprite) both shrink in proportion.
int SliceNine(const Rect& src, const SliceBorder& border, const Rect& dst, Vector2 pixelScale, SlicePiece out[9]);

/// Keeps the part of a piece left of screen x `limit`, cutting its source in proportion; false when
/// nothing is left.
bool ClipRight(SlicePiece& piece, float limit);

}  // namespace engine
