#pragma once
// Whole-number nearest scaling of 32-bit pixels, for the software renderer's world layer: each source row
// is widened once and copied down, far cheaper than a general stretch that steps through every pixel.
#include <cstdint>

namespace engine {

struct PixelView {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;  // in pixels
};

/// Writes `source` into `target` from its top-left corner, each pixel `scale`×`scale` target pixels,
/// clipped to the target (a partly shown last column or row is cut, not squeezed).
void ScaleUpNearest(const PixelView& source, const PixelView& target, int scale);

}  // namespace engine
