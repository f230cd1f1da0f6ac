/*
 * Enlarges pixels by a whole factor: each source row is widened into the first target row of its
 * band, and that row is copied down the rest.
 */
#include "engine/render/sdl/ScaleUp.h"

#include <algorithm>
#include <cstring>

namespace engine {

void ScaleUpNearest(const PixelView& source, const PixelView& target, int scale) {
    if (scale < 1 || !source.pixels || !target.pixels) return;
    int width = std::min(target.width, source.width * scale);
    int height = std::min(target.height, source.height * scale);
    for (int y = 0; y < height; y += scale) {
        const uint32_t* in = source.pixels + size_t(y / scale) * size_t(source.pitch);
        uint32_t* first = target.pixels + size_t(y) * size_t(target.pitch);
        for (int x = 0, sx = 0; x < width; ++sx) {
            uint32_t p = in[sx];
            // At scale 3 and width 8 the runs cover columns 0-2, 3-5 and 6-7, the last one cut
            // short by the clip.
            for (int end = std::min(width, x + scale); x < end; ++x) first[x] = p;
        }
        for (int row = y + 1; row < std::min(height, y + scale); ++row)
            std::memcpy(target.pixels + size_t(row) * size_t(target.pitch), first, size_t(width) * sizeof(uint32_t));
    }
}

}  // namespace engine
