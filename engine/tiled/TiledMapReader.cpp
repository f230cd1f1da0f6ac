/*
 * Loads a map's JSON, along with the tilesets it refers to, into a TiledMap and rejects the
 * variants the converter can't use. ReadTiledMap takes the map size first, since tile layers are
 * checked against it, then the tilesets, then the layers. The helpers report a fault by throwing
 * through the reader, and ReadTiledMap turns that into a single Failure, so a half-filled map
 * never gets out. The lookup functions rely on the order the lists are left in, by id for tiles
 * and by first id for tilesets.
 */
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/scene/Content.h"
#include "engine/tiled/TiledMap.h"
#include "engine/tiled/TiledParts.h"
#include "engine/tiled/TiledReader.h"

#include <algorithm>

namespace engine {
namespace {

// Bounds each "layers" list on its own and also the flattened total, so nested groups can't
// multiply past it.
constexpr size_t MaxLayers = 256;
// The top list has depth 0, so eight groups may sit inside one another and a ninth fails.
constexpr int MaxGroupDepth = 8;
constexpr size_t MaxTilesets = 32;

// Needs the map's width and height to be set already. Fills the layer's ids in file order, one for
// each cell.
void ReadTileData(const TiledReader& r, const nlohmann::json& layer, const std::string& at, const TiledMap& map,
                  TiledLayer& out) {
    if (TiledReader::Find(layer, "chunks")) r.Fail(at + "/chunks", "infinite maps are not supported");
    std::string encoding = r.String(layer, at, "encoding", "csv");
    std::string compression = r.String(layer, at, "compression", "");
    // A missing encoding counts as CSV, which in a JSON map is a plain array of numbers; base64 or
    // compressed data would be a string.
    if (encoding != "csv" || !compression.empty())
        r.Fail(at + "/encoding",
               fmt::format("{}{} tile data is not supported: set the map's tile layer format to CSV in Tiled",
                           Log::Escape(encoding, 20), compression.empty() ? "" : " (" + Log::Escape(compression, 20) + ")"));
    // A layer that leaves out its size takes the map's and so passes the comparison below.
    int w = r.Int(layer, at, "width", 0, TiledMap::MaxWidth, map.width);
    int h = r.Int(layer, at, "height", 0, TiledMap::MaxHeight, map.height);
    if (w != map.width || h != map.height)
        r.Fail(at, fmt::format("layer size {}x{} differs from the map's {}x{}", w, h, map.width, map.height));
    const nlohmann::json& data = r.Require(layer, at, "data");
    if (!data.is_array()) r.Fail(at + "/data", "expected a list of tile ids (CSV layer format)");
    // The largest map gives 4096 * 1024 = 4194304 cells. The exact count matters because ids are
    // later addressed by row and column.
    size_t cells = static_cast<size_t>(map.width) * static_cast<size_t>(map.height);
    if (data.size() != cells)
        r.Fail(at + "/data", fmt::format("has {} entries, the map needs width*height = {}x{} = {}", data.size(),
                                         map.width, map.height, cells));
    out.gids.resize(cells);
    for (size_t i = 0; i < cells; ++i) {
        const nlohmann::json& g = data[i];
        // The library tells signed from unsigned integers, and both are taken if not negative. A
        // float such as 1.0 is refused.
        if (g.is_number_unsigned() || (g.is_number_integer() && g.get<long long>() >= 0)) {
            unsigned long long v = g.get<unsigned long long>();
            // Ids need all 32 bits because the flips sit at the top: tile 5 flipped horizontally
            // is 0x80000005, or 2147483653, which a signed 32-bit integer couldn't hold.
            if (v <= 0xFFFFFFFFull) {
                out.gids[i] = static_cast<uint32_t>(v);
                continue;
            }
        }
        // Reached only by an entry that didn't take the continue above.
        r.Fail(at + "/data/" + std::to_string(i), "expected a tile id (a whole number from 0 to 4294967295)");
    }
}

// Walks the list in order and appends to the one flat map.layers, going into a group where it
// stands, so drawing order survives the flattening.
void ReadLayers(const TiledReader& r, const nlohmann::json& list, const std::string& at, TiledMap& map, int depth) {
    if (depth > MaxGroupDepth) r.Fail(at, "layer groups nested too deeply");
    for (size_t i = 0; i < list.size(); ++i) {
        std::string here = at + "/" + std::to_string(i);
        const nlohmann::json& layer = list[i];
        r.ExpectObject(layer, here);
        std::string type = r.String(layer, here, "type");
        if (type == "group") {
            // Only the group's content is kept; the group makes no layer of its own and its name
            // and properties aren't read.
            ReadLayers(r, r.Array(layer, here, "layers", MaxLayers), here + "/layers", map, depth + 1);
            continue;
        }
        if (type == "imagelayer") continue;  // pictures only: drawn by the background, nothing to load
        // Checked here as well as per list because layers from different groups add up. Groups and
        // image layers don't count towards this total.
        if (map.layers.size() >= MaxLayers) r.Fail(here, fmt::format("more than {} layers", MaxLayers));
        TiledLayer out;
        out.name = r.String(layer, here, "name", "", 200);
        out.at = here;
        out.properties = ReadProperties(r, layer, here);
        if (type == "tilelayer") {
            out.kind = TiledLayer::Kind::Tiles;
            ReadTileData(r, layer, here, map, out);
        } else if (type == "objectgroup") {
            out.kind = TiledLayer::Kind::Objects;
            const nlohmann::json& objects = r.Array(layer, here, "objects", MaxObjectsPerLayer);
            for (size_t k = 0; k < objects.size(); ++k)
                out.objects.push_back(ReadObject(r, objects[k], here + "/objects/" + std::to_string(k)));
        } else {
            r.Fail(here + "/type", "unknown layer type \"" + Log::Escape(type, 40) +
                                       "\" (valid: tilelayer, objectgroup, imagelayer, group)");
        }
        map.layers.push_back(std::move(out));
    }
}

// Reads each entry either from its own file or from the map itself, then checks its id range
// against those read before it.
void ReadTilesets(const ContentLibrary& content, const TiledReader& r, const nlohmann::json& root, TiledMap& map) {
    const nlohmann::json& list = r.Array(root, "", "tilesets", MaxTilesets);
    for (size_t i = 0; i < list.size(); ++i) {
        std::string here = "/tilesets/" + std::to_string(i);
        const nlohmann::json& ref = list[i];
        r.ExpectObject(ref, here);
        // The upper limit is the largest id that leaves the four FlagBits clear, so a first id
        // can't be mistaken for a flipped tile.
        uint32_t firstGid = static_cast<uint32_t>(r.Int(ref, here, "firstgid", 1, 0x0FFFFFFF));
        TiledTileset tileset;
        if (const nlohmann::json* source = TiledReader::Find(ref, "source")) {
            std::string relative = r.String(ref, here, "source", "", 400);
            (void)source;
            // Tested before the file is opened, so the message can say how to convert it instead
            // of reporting XML as malformed JSON.
            if (relative.size() >= 4 && relative.compare(relative.size() - 4, 4, ".tsx") == 0)
                r.Fail(here + "/source", "tileset \"" + Log::Escape(relative) +
                                             "\" is XML (.tsx), which is not supported: save it as JSON (.tsj)");
            std::string path = ContentPathBeside(map.file, relative);
            if (path.empty())
                r.Fail(here + "/source", "tileset \"" + Log::Escape(relative) + "\" lies outside the content folder");
            auto document = content.ReadJson(path);
            if (!document)
                r.Fail(here + "/source", "unknown tileset \"" + Log::Escape(relative) + "\": " + document.Error());
            // The tileset gets a reader with its own path, so messages name the tileset's file and
            // their JSON paths start at its root, not at the map's entry.
            tileset = ReadTileset(TiledReader(path), document.Value(), "");
            tileset.source = path;
        } else {
            tileset = ReadTileset(r, ref, here);
        }
        // Set after both branches because each replaces the whole tileset, which would wipe an
        // earlier value.
        tileset.firstGid = firstGid;
        // Two ranges overlap when each starts before the other ends. A tileset with first id 1 and
        // 100 tiles holds 1 to 100, so another may start at 101 but not at 100. The new tileset
        // counts as at least one id, so even an empty one can't start inside another's range.
        for (const TiledTileset& other : map.tilesets)
            if (firstGid < other.firstGid + static_cast<uint32_t>(other.tileCount) &&
                other.firstGid < firstGid + static_cast<uint32_t>(std::max(tileset.tileCount, 1)))
                r.Fail(here + "/firstgid", "tile ids overlap those of tileset \"" + Log::Escape(other.name) + "\"");
        map.tilesets.push_back(std::move(tileset));
    }
    // The file may list tilesets in any order, but TilesetOf stops at the first one that starts
    // too high.
    std::sort(map.tilesets.begin(), map.tilesets.end(),
              [](const TiledTileset& a, const TiledTileset& b) { return a.firstGid < b.firstGid; });
}

}  // namespace

// Returns the first match or null. The pointer leads into the list and is good only while the list
// stays unchanged.
const TiledProperty* TiledProperties::Find(const std::string& name) const {
    for (const TiledProperty& p : list)
        if (p.name == name) return &p;
    return nullptr;
}

// A binary search, so the tiles must be sorted by id. Null is a normal answer: it means the tile
// has no shapes or properties.
const TiledTile* TiledTileset::Tile(int localId) const {
    auto it = std::lower_bound(tiles.begin(), tiles.end(), localId, [](const TiledTile& t, int id) { return t.id < id; });
    return it != tiles.end() && it->id == localId ? &*it : nullptr;
}

// Keeps the last tileset that starts at or below the id. With first ids 1 and 101, id 100 gives
// the first tileset and 0x80000065, which is 101 flipped, gives the second. Id 0, an empty cell,
// gives null because first ids start at 1.
const TiledTileset* TiledMap::TilesetOf(uint32_t gid) const {
    gid &= ~FlagBits;
    const TiledTileset* found = nullptr;
    for (const TiledTileset& t : tilesets) {
        if (t.firstGid > gid) break;
        found = &t;
    }
    return found;
}

// Works on the text alone, without touching the disk. Absolute paths and backslashes are refused
// at once, and empty or "." parts are dropped.
std::string ContentPathBeside(const std::string& from, const std::string& relative) {
    if (relative.empty() || relative[0] == '/' || relative.find('\\') != std::string::npos) return {};
    std::vector<std::string> parts;
    size_t slash = from.rfind('/');
    std::string joined = (slash == std::string::npos ? std::string() : from.substr(0, slash + 1)) + relative;
    size_t start = 0;
    while (start <= joined.size()) {
        size_t end = joined.find('/', start);
        if (end == std::string::npos) end = joined.size();
        std::string part = joined.substr(start, end - start);
        if (part == "..") {
            // A ".." with nothing left to remove would climb out of the content folder:
            // "levels/a.tmj" with "../../b.tsj" removes "levels" and then fails here.
            if (parts.empty()) return {};
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        // After the last part this is one past the length, which ends the loop; a trailing slash
        // merely yields one more empty part.
        start = end + 1;
    }
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : "/") + p;
    return out;
}

Result<TiledMap> ReadTiledMap(const ContentLibrary& content, const std::string& path) {
    auto read = content.ReadJson(path);
    if (!read) return Failure{read.Error()};
    const nlohmann::json& root = read.Value();
    TiledReader r(path);
    TiledMap map;
    try {
        map.file = path;
        r.ExpectObject(root, "");
        std::string type = r.String(root, "", "type", "map");
        if (type != "map") r.Fail("/type", "expected a Tiled map (type \"map\"), found \"" + Log::Escape(type, 40) + "\"");
        if (r.Bool(root, "", "infinite", false))
            r.Fail("/infinite", "infinite maps are not supported: untick \"Infinite\" in the map properties");
        std::string orientation = r.String(root, "", "orientation", "orthogonal");
        if (orientation != "orthogonal")
            r.Fail("/orientation", "only orthogonal maps are supported, not \"" + Log::Escape(orientation, 40) + "\"");
        map.width = r.Int(root, "", "width", 1, TiledMap::MaxWidth);
        map.height = r.Int(root, "", "height", 1, TiledMap::MaxHeight);
        // The minimum of 1 matters beyond this file, because object placement divides by the tile
        // size.
        map.tileWidth = r.Int(root, "", "tilewidth", 1, 1024);
        map.tileHeight = r.Int(root, "", "tileheight", 1, 1024);
        map.properties = ReadProperties(r, root, "");
        ReadTilesets(content, r, root, map);
        ReadLayers(r, r.Array(root, "", "layers", MaxLayers), "/layers", map, 0);
    } catch (const TiledError& e) {
        // The reader's message is passed on unchanged, while an exception from the JSON library
        // knows nothing of the file and gets the path added.
        return Failure{e.what()};
    } catch (const nlohmann::json::exception& e) {
        return Failure{ContentErrorLine(path, "/", e.what())};
    }
    return map;
}

}  // namespace engine
