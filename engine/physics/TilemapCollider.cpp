/*
 * Turns a grid of solid cells into rectangles that don't overlap and together cover each solid
 * cell once, using a `taken` map to mark cells already used.
 */
#include "engine/physics/TilemapCollider.h"

namespace engine {

std::vector<Rect> MergeSolidCells(int width, int height, float cellSize, const std::function<bool(int x, int y)>& solid,
                                  Vector2 origin) {
    std::vector<Rect> rects;
    if (width <= 0 || height <= 0) return rects;
    std::vector<char> taken(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    auto free = [&](int x, int y) { return !taken[static_cast<size_t>(y) * width + x] && solid(x, y); };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!free(x, y)) continue;
            // On a 3 × 2 grid with only (2, 1) empty, row 0 gives w = 3, row 1 breaks the span so
            // h stays 1, and a second 2 × 1 rectangle follows.
            int w = 1;
            while (x + w < width && free(x + w, y)) ++w;
            int h = 1;
            for (; y + h < height; ++h) {
                bool full = true;
                for (int i = 0; i < w && full; ++i) full = free(x + i, y + h);
                if (!full) break;
            }
            for (int row = y; row < y + h; ++row)
                for (int i = 0; i < w; ++i) taken[static_cast<size_t>(row) * width + x + i] = 1;
            rects.push_back({origin.x + x * cellSize, origin.y + y * cellSize, w * cellSize, h * cellSize});
            // With the loop's own ++x, the scan resumes just past the rectangle.
            x += w - 1;
        }
    }
    return rects;
}

}  // namespace engine
