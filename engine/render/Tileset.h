#pragma once
// A Tiled tileset file (.tsj) as the tile drawer needs it: one image cut into a grid of equal tiles.
// Only "image", "columns", "tilewidth", "tileheight", "tilecount", "margin", "spacing" and the tiles'
// "animation" lists are read; the image path is relative to the tileset's folder and must stay inside the
// content folder. An animated tile shows its frames in turn (each "tileid" for "duration" milliseconds)
// and loops.
#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/render/RenderTypes.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ContentLibrary;
class Renderer;

struct TileFrame {
    int tile = 0;        // the id within the set shown
    int durationMs = 1;  // how long, at least 1
};

struct Tileset {
    static constexpr int kMaxTileSize = 1024;
    static constexpr int kMaxFrames = 256;
    static constexpr int kMaxColumns = 4096;
    static constexpr int kMaxTiles = 1 << 20;

    std::string path;       // content path of the .tsj
    std::string imagePath;  // content path of the image
    TextureId texture;
    int columns = 1;
    int tileWidth = 16, tileHeight = 16;
    int tileCount = 0;
    int margin = 0, spacing = 0;
    std::map<int, std::vector<TileFrame>> animations;  // by animated tile id

    /// The tile shown for `localId` after `seconds` of animation time: its animation's frame then, or
    /// the tile itself when it has none.
    int FrameAt(int localId, float seconds) const;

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
