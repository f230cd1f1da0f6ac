/*
 * Builds the checker in memory, without an image file. Each check's column and row are added, and
 * even sums, such as the top left, become magenta.
 */
#include "engine/render/Placeholder.h"

#include "engine/render/RenderTypes.h"

namespace engine {

std::vector<uint32_t> PlaceholderPixels() {
    std::vector<uint32_t> pixels(kPlaceholderSize * kPlaceholderSize);
    for (int y = 0; y < kPlaceholderSize; ++y)
        for (int x = 0; x < kPlaceholderSize; ++x)
            pixels[y * kPlaceholderSize + x] =
                ((x / 4 + y / 4) % 2 == 0) ? PackRgba(255, 0, 255) : PackRgba(0, 0, 0);
    return pixels;
}

}  // namespace engine
