#pragma once
// Level geometry from a grid of tiles: solid cells merged into few rectangles, so the world stays small
// and rays do not catch on the seams between tiles.
#include "engine/core/Math.h"

#include <functional>
#include <vector>

namespace engine {

/// Greedy rectangles over a width × height grid: from the lowest free solid cell (row by row, left to
/// right) a rectangle grows along its row, then row by row while the whole span stays solid and free.
/// Cell (x, y) covers [x, x + 1) × [y, y + 1) times `cellSize`, offset by `origin`.
std::vector<Rect> MergeSolidCells(int width, int height, float cellSize, const std::function<bool(int x, int y)>& solid,
                                  Vector2 origin = {});

}  // namespace engine
