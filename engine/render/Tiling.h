#pragma once
// Lays out a tiled draw as whole repeats of its source region, for backends that draw plain quads.
#include "engine/render/Renderer.h"

#include <cmath>

namespace engine {

/// Calls `emit(const Rect& src, const Rect& dst)` for each whole repeat of `d` that overlaps `d.dst`,
/// row by row, at most `maxQuads` times; returns how many were emitted. The repeats are not clipped:
/// the caller clips to `d.dst` (texture samplers differ in how they treat fractional source rects, so
/// every repeat samples its whole region). Repeat corners fall on whole pixels so repeats never leave seams.
template <class Emit>
int ForEachTile(const TiledDraw& d, Vector2 textureSize, int maxQuads, Emit&& emit) {
    Rect src = d.src;
    if (src.width <= 0 || src.height <= 0) src = {0, 0, textureSize.x, textureSize.y};
    if (src.width <= 0 || src.height <= 0 || d.dst.width <= 0 || d.dst.height <= 0) return 0;
    const float tileW = std::fmax(1.0f, d.tileSize.x > 0 ? d.tileSize.x : src.width);
    const float tileH = std::fmax(1.0f, d.tileSize.y > 0 ? d.tileSize.y : src.height);
    const float ox = d.offset.x - std::floor(d.offset.x), oy = d.offset.y - std::floor(d.offset.y);
    const float startX = d.dst.x - ox * tileW, startY = d.dst.y - oy * tileH;
    const float right = d.dst.x + d.dst.width, bottom = d.dst.y + d.dst.height;
    auto pixel = [](float v) { return std::floor(v + 0.5f); };
    int count = 0;
    for (int row = 0;; ++row) {
        float y0 = pixel(startY + float(row) * tileH), y1 = pixel(startY + float(row + 1) * tileH);
        if (y0 >= bottom) break;
        if (y1 <= d.dst.y) continue;
        for (int column = 0;; ++column) {
            float x0 = pixel(startX + float(column) * tileW), x1 = pixel(startX + float(column + 1) * tileW);
            if (x0 >= right) break;
            if (x1 <= d.dst.x) continue;
            if (count >= maxQuads) return count;
            emit(src, Rect{x0, y0, x1 - x0, y1 - y0});
            ++count;
        }
    }
    return count;
}

}  // namespace engine
