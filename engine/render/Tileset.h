#pragma once
// A Tiled tileset file (.tsj) as the tile drawer needs it: one image cut into a grid of equal tiles.
// Only "image", "columns", "tilewidth", "tileheight", "tilecount", "margin" and "spacing" are read;
// the image path is relative to the tileset's folder and must stay inside the content folder.
#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/render/RenderTypes.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ContentLibrary;
class Renderer;

struct Tileset {
    static constexpr int kMaxTileSize = 1024;
    static constexpr int kMaxColumns = 4096;
    static constexpr int kMaxTiles = 1 << 20;

    std::string path;       // content path of the .tsj
    std::string imagePath;  // content path of the image
    TextureId texture;
    int columns = 1;
    int tileWidth = 16, tileHeight = 16;
    int tileCount = 0;
    int margin = 0, spacing = 0;

    /// The source rectangle of a tile by its id within the set (0-based), in image pixels.
    Rect TileRect(int localId) const;

    /// Reads the tileset at content path `path` and loads its image into `renderer`; one message naming
    /// the file and JSON path on any fault.
    static Result<Tileset> Load(const ContentLibrary& content, std::string_view path, Renderer& renderer);
};

/// `relative` taken from the folder of the content path `from` ("tilesets/a.tsj" + "../art/b.png" →
/// "art/b.png"); empty when the result would leave the content folder.
std::string ContentPathNextTo(std::string_view from, std::string_view relative);

}  // namespace engine
