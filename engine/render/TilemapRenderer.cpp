/*
 * Draws the cells of a tile grid that the camera's view touches, turning each stored id into a
 * source rectangle, a turn and a pair of flips. The grid's fields are public and can change at any
 * time, so reads, edits and draws check them again instead of relying on the check at start. The
 * tileset is looked up by name when first needed and kept until that name changes.
 */
#include "engine/render/TilemapRenderer.h"

#include "engine/core/Log.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/render/AssetLibrary.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::string TilesetPath(const std::string& name) {
    if (name.find('/') != std::string::npos || name.find('.') != std::string::npos) return name;
    return "tilesets/" + name + ".tsj";
}

struct TileTurn {
    float angle;  // clockwise on screen, applied after the flips
    bool flipX, flipY;
};

// Tiled turns a tile by mirroring it about its diagonal first, then horizontally, then vertically; the
// renderer mirrors first and turns after.
TileTurn TurnOf(uint32_t gid) {
    bool h = gid & TilemapRenderer::kFlipHorizontal, v = gid & TilemapRenderer::kFlipVertical;
    if (!(gid & TilemapRenderer::kFlipDiagonal)) return {0, h, v};
    if (h && v) return {90, true, false};
    // Swapping x and y and then mirroring horizontally moves the top-right corner to the
    // bottom-right, which is a plain quarter turn clockwise. With both flips or neither, a mirror
    // remains, hence flipX in those cases.
    if (h) return {90, false, false};
    if (v) return {-90, false, false};
    return {-90, true, false};
}

}  // namespace

bool TilemapRenderer::Valid() const {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && cellSize > 0 &&
           gids.size() == size_t(width) * size_t(height);
}

void TilemapRenderer::Awake() {
    if (width == 0 && height == 0 && gids.empty()) return;  // filled in by code later
    if (!Valid()) {
        Log::Error("TilemapRenderer on \"{}\": {} ids for a {}x{} grid of cell size {} (need 1..{} cells a side, "
                   "one id per cell, a cell size above 0); nothing is drawn",
                   Log::Escape(GameObject().Path()), gids.size(), width, height, cellSize, kMaxSide);
    }
}

uint32_t TilemapRenderer::GidAt(int x, int y) const {
    if (!Valid() || x < 0 || y < 0 || x >= width || y >= height) return 0;
    return gids[size_t(y) * size_t(width) + size_t(x)];
}

void TilemapRenderer::SetGid(int x, int y, uint32_t gid) {
    if (Valid() && x >= 0 && y >= 0 && x < width && y < height) gids[size_t(y) * size_t(width) + size_t(x)] = gid;
}

Rect TilemapRenderer::Bounds() const {
    Vector2 corner = GetTransform().Position().XY() + origin;
    return {corner.x, corner.y, float(width) * cellSize, float(height) * cellSize};
}

const Tileset* TilemapRenderer::GetTileset() {
    // A failed lookup is kept as well, as null, so a missing tileset is not searched for on every
    // frame. Assigning another name to the field starts a new lookup.
    if (looked && loadedName == tileset) return loaded;
    looked = true;
    loadedName = tileset;
    loaded = tileset.empty() ? nullptr : AssetLibrary::Of(GetRuntime()).FindTileset(TilesetPath(tileset));
    return loaded;  // a fault is logged once by the library
}

bool TilemapRenderer::WorldBounds(const Camera2D&, Rect& out) const {
    if (!Valid()) return false;
    out = Bounds();
    return true;
}

void TilemapRenderer::Draw(Renderer& renderer, const Camera2D& view) {
    const Tileset* set = GetTileset();
    if (!set || !Valid() || color.a <= 0) return;
    Rect grid = Bounds(), shown = view.ViewRect();
    // With cells of 2 units and a view that starts 5 units into the grid, floor(2.5) gives column
    // 2, the one partly shown. When the view misses the grid, the first index ends up above the
    // last and the loops do nothing.
    int x0 = std::max(0, int(std::floor((shown.x - grid.x) / cellSize)));
    int y0 = std::max(0, int(std::floor((shown.y - grid.y) / cellSize)));
    int x1 = std::min(width - 1, int(std::floor((shown.x + shown.width - grid.x) / cellSize)));
    int y1 = std::min(height - 1, int(std::floor((shown.y + shown.height - grid.y) / cellSize)));
    const float time = GetRuntime().clock.time;
    const bool animated = !set->animations.empty();
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            uint32_t raw = gids[size_t(y) * size_t(width) + size_t(x)];
            // Four bits are cleared, one more than TurnOf reads, so a set fourth bit cannot pass
            // for part of the id.
            uint32_t gid = raw & ~kFlagBits;
            // Ids below firstGid must go before the unsigned subtraction, which would wrap around.
            if (gid == 0 || gid < uint32_t(firstGid)) continue;
            uint32_t local = gid - uint32_t(firstGid);
            if (local >= uint32_t(set->tileCount)) continue;
            Rect cell{grid.x + float(x) * cellSize, grid.y + float(y) * cellSize, cellSize, cellSize};
            TileTurn turn = TurnOf(raw);
            int frame = animated ? set->FrameAt(int(local), time) : int(local);
            renderer.DrawTexture(set->texture, set->TileRect(frame), view.WorldRectToScreen(cell), turn.angle,
                                 {0.5f, 0.5f}, turn.flipX, turn.flipY, color);
        }
}

void TilemapRenderer::Describe(Describer& d) {
    d.Field("width", width).Field("height", height).Field("cellSize", cellSize).Field("origin", origin);
    d.Field("tileset", tileset).Field("firstGid", firstGid).Field("gids", gids).Field("color", color);
    DescribeSorting(d);
}

}  // namespace engine
