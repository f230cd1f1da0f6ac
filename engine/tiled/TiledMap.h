#pragma once
// A Tiled map (.tmj) and its tilesets (.tsj or embedded), read into plain data. Only what the game uses is
// kept: orthogonal, finite maps with CSV (JSON array) tile data, tile and object layers (groups flattened
// in drawing order), custom properties, and per-tile collision shapes. Pixel coordinates stay as Tiled
// wrote them (y down); conversion to world units happens when the scene document is made.
#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/reflect/ListLimit.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ContentLibrary;

/// One custom property: Tiled's type name ("string", "int", "float", "bool", "color", "file", "object",
/// "class") and its value as written.
struct TiledProperty {
    std::string name;
    std::string type;
    nlohmann::json value;
    std::string at;  ///< JSON path, for messages
};

struct TiledProperties {
    std::vector<TiledProperty> list;
    const TiledProperty* Find(const std::string& name) const;
};

/// An object of an object layer, or a collision shape of a tile (pixels relative to the tile's top-left).
struct TiledObject {
    enum class Shape { Rectangle, Point, Ellipse, Polygon, Polyline, Tile };
    int id = 0;
    std::string name;
    std::string className;  ///< Tiled's "class" (1.9+) or "type" (older files)
    Shape shape = Shape::Rectangle;
    double x = 0, y = 0, width = 0, height = 0;
    double rotation = 0;  ///< degrees clockwise, as Tiled shows it
    std::vector<Vector2> points;  ///< polygon or polyline points, relative to (x, y), in pixels
    uint32_t gid = 0;             ///< for tile objects
    TiledProperties properties;
    std::string at;
};

struct TiledTile {
    int id = 0;
    std::vector<TiledObject> shapes;  ///< the tile's own collision shapes
    TiledProperties properties;
};

struct TiledTileset {
    std::string name;
    std::string source;  ///< content path of the .tsj ("" when embedded in the map)
    uint32_t firstGid = 1;
    int tileCount = 0;
    int tileWidth = 0, tileHeight = 0;
    std::string image;
    std::vector<TiledTile> tiles;  ///< only tiles with shapes or properties, sorted by id

    const TiledTile* Tile(int localId) const;
};

struct TiledLayer {
    enum class Kind { Tiles, Objects };
    Kind kind = Kind::Tiles;
    std::string name;
    std::string at;
    TiledProperties properties;
    std::vector<uint32_t> gids;  ///< Tiles: width × height global ids, row by row from the top, flip bits kept
    std::vector<TiledObject> objects;  ///< Objects
};

struct TiledMap {
    static constexpr int MaxWidth = 4096, MaxHeight = 1024;
    static_assert(size_t{MaxWidth} * MaxHeight <= MaxListEntries, "a tile layer of the largest map must load");
    static constexpr uint32_t FlipHorizontal = 0x80000000u, FlipVertical = 0x40000000u, FlipDiagonal = 0x20000000u;
    static constexpr uint32_t FlagBits = 0xF0000000u;  // the three flips and the hexagonal rotation bit

    std::string file;  ///< content path of the map
    int width = 0, height = 0;
    int tileWidth = 16, tileHeight = 16;
    TiledProperties properties;
    std::vector<TiledLayer> layers;
    std::vector<TiledTileset> tilesets;  ///< sorted by firstGid

    /// The tileset holding a global id (flags stripped), or null.
    const TiledTileset* TilesetOf(uint32_t gid) const;
};

/// Reads a map and its external tilesets from the content folder; false with one message naming the file
/// and the JSON path of the fault.
Result<TiledMap> ReadTiledMap(const ContentLibrary& content, const std::string& path);

/// A content path relative to the folder of `from` ("levels/a.tmj" + "../tilesets/b.tsj" → "tilesets/b.tsj");
/// empty when it would leave the content folder.
std::string ContentPathBeside(const std::string& from, const std::string& relative);

}  // namespace engine
