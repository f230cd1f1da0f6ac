#pragma once
// Draws a grid of tiles from one tileset image. gids holds width × height global tile ids as the tile map
// loader writes them: bottom row first, so gids[y * width + x] is world cell (x, y), whose lower-left corner
// is at the object's position + origin + (x, y) × cellSize. Id 0 is an empty cell; firstGid is the id of
// the tileset's first tile; Tiled's flip bits (horizontal, vertical, diagonal) mirror and turn a tile.
// Only the cells inside the view are drawn. The object's rotation and scale are not applied. Animated
// tiles of the tileset play by the run's game time (they stop while the game is paused).
//
// tileset names a .tsj file by content path ("tilesets/world1.tsj"); a bare name ("world1") means
// "tilesets/<name>.tsj".
#include "engine/render/RenderComponent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Tileset;

class TilemapRenderer : public RenderComponent {
public:
    static constexpr int kMaxSide = 8192;
    static constexpr uint32_t kFlipHorizontal = 0x80000000u, kFlipVertical = 0x40000000u,
                              kFlipDiagonal = 0x20000000u, kFlagBits = 0xF0000000u;

    int width = 0, height = 0;  // in cells
    float cellSize = 1;         // world units
    Vector2 origin;             // the lower-left corner of cell (0, 0), relative to the object
    std::string tileset;
    int firstGid = 1;
    std::vector<uint32_t> gids;
    Color color = Color::White();

    /// The id at world cell (x, y), flip bits included; 0 outside the grid.
    uint32_t GidAt(int x, int y) const;
    void SetGid(int x, int y, uint32_t gid);
    /// The world rectangle the grid covers.
    Rect Bounds() const;
    /// The tileset the ids refer to, loaded on first use; null (logged once) when it cannot be.
    const Tileset* GetTileset();

    void Awake() override;
    bool WorldBounds(const Camera2D& view, Rect& out) const override;
    void Draw(Renderer& renderer, const Camera2D& view) override;
    void Describe(Describer& d) override;

private:
    bool Valid() const;
    const Tileset* loaded = nullptr;
    std::string loadedName;
    bool looked = false;
};

}  // namespace engine
