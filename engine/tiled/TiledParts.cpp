/*
 * Turns the JSON of Tiled properties, objects and tilesets into engine structs, checking kinds,
 * ranges and counts on the way. ReadTileset calls ReadProperties and ReadObject for its tiles, and
 * ReadObject calls ReadProperties in turn, so a tile's collision shapes pass the same checks as
 * other objects. The JSON path travels down as `at` and grows with each level; properties and
 * objects keep theirs so that later stages can still name the spot. The first fault throws through
 * TiledReader::Fail, so a caller gets a complete result or none.
 */
#include "engine/tiled/TiledParts.h"

#include "engine/core/Log.h"
#include "engine/tiled/TiledReader.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

constexpr size_t MaxTilesPerTileset = 1u << 16;

// Takes "#RRGGBB" (7 characters) and "#AARRGGBB" (9).
bool IsColour(const std::string& s) {
    if (s.empty()) return true;  // Tiled writes "" for an unset colour
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // The cast is needed because isxdigit is undefined for a negative char, which a non-ASCII byte
    // can be.
    return std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// Each branch tests the JSON kind before reading the value and relies on Fail never returning,
// since get and get_ref throw their own error, without the path, on a wrong kind.
void CheckValue(const TiledReader& r, const TiledProperty& p) {
    const nlohmann::json& v = p.value;
    std::string at = p.at + "/value";
    if (p.type == "int") {
        // The number must be written as an integer: 3 passes and 3.0 fails, although
        // TiledReader::Int accepts both.
        if (!v.is_number_integer()) r.Fail(at, "expected a whole number (the property's type is int)");
        long long n = v.get<long long>();
        if (n < -2147483648ll || n > 2147483647ll) r.Fail(at, "integer out of range");
    } else if (p.type == "float") {
        if (!v.is_number()) r.Fail(at, "expected a number (the property's type is float)");
    } else if (p.type == "bool") {
        if (!v.is_boolean()) r.Fail(at, "expected true or false (the property's type is bool)");
    } else if (p.type == "string" || p.type == "file") {
        if (!v.is_string()) r.Fail(at, "expected a string");
        if (v.get_ref<const std::string&>().size() > 65536) r.Fail(at, "string longer than 65536 bytes");
    } else if (p.type == "color") {
        if (!v.is_string() || !IsColour(v.get<std::string>())) r.Fail(at, "expected a colour \"#AARRGGBB\"");
    } else if (p.type == "object") {
        // Id 0 passes, because Tiled writes it for a reference to no object.
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 0x7FFFFFFF)
            r.Fail(at, "expected an object id");
    } else if (p.type == "class") {
        // The members are not checked here, only that the value is an object.
        if (!v.is_object()) r.Fail(at, "expected an object of member values");
    } else {
        r.Fail(p.at + "/type", "unknown property type \"" + Log::Escape(p.type, 40) +
                                   "\" (valid: string, int, float, bool, color, file, object, class)");
    }
}

// Points stay relative to the object's x and y, as Tiled stores them; ShapePoint's callers add the
// origin. An empty list is accepted, and ShapeNode later drops outlines that are too short.
std::vector<Vector2> ReadPoints(const TiledReader& r, const nlohmann::json& object, const std::string& at,
                                const char* key) {
    const nlohmann::json& list = r.Array(object, at, key, MaxPointsPerShape);
    std::vector<Vector2> points;
    for (size_t i = 0; i < list.size(); ++i) {
        std::string here = at + "/" + key + "/" + std::to_string(i);
        r.ExpectObject(list[i], here);
        // Number would quietly turn a missing coordinate into 0, so both are required first.
        r.Require(list[i], here, "x");
        r.Require(list[i], here, "y");
        points.push_back({static_cast<float>(r.Number(list[i], here, "x", 0)),
                          static_cast<float>(r.Number(list[i], here, "y", 0))});
    }
    return points;
}

}  // namespace

TiledProperties ReadProperties(const TiledReader& r, const nlohmann::json& element, const std::string& at) {
    TiledProperties out;
    const nlohmann::json* list = TiledReader::Find(element, "properties");
    if (!list) return out;
    std::string here = at + "/properties";
    if (!list->is_array()) r.Fail(here, "expected a list of properties (save the file with Tiled 1.2 or later)");
    if (list->size() > MaxPropertiesPerElement) r.Fail(here, fmt::format("more than {} properties", MaxPropertiesPerElement));
    for (size_t i = 0; i < list->size(); ++i) {
        TiledProperty p;
        p.at = here + "/" + std::to_string(i);
        const nlohmann::json& pj = (*list)[i];
        // String also rejects an entry that is not an object, so the reads below can count on one.
        p.name = r.String(pj, p.at, "name", "", 200);
        if (p.name.empty()) r.Fail(p.at + "/name", "a property needs a name");
        // A missing type means string, so a bare "value": 5 fails in CheckValue instead of being
        // taken as a number.
        p.type = r.String(pj, p.at, "type", "string", 40);
        p.value = r.Require(pj, p.at, "value");
        CheckValue(r, p);
        // Must run before the push, or the property would find itself. The scan over earlier
        // entries stays short because the list is capped.
        if (out.Find(p.name)) r.Fail(p.at + "/name", "property \"" + Log::Escape(p.name) + "\" appears twice");
        out.list.push_back(std::move(p));
    }
    return out;
}

TiledObject ReadObject(const TiledReader& r, const nlohmann::json& object, const std::string& at) {
    r.ExpectObject(object, at);
    TiledObject o;
    o.at = at;
    if (TiledReader::Find(object, "template"))
        r.Fail(at + "/template", "Tiled object templates (.tx) are not supported: detach the object from its template");
    // A missing id becomes 0.
    o.id = r.Int(object, at, "id", 0, 0x7FFFFFFF, 0);
    o.name = r.String(object, at, "name", "", 200);
    o.className = r.String(object, at, "class", "", 200);
    // Tiled releases differ in whether an object's class is stored under "class" or "type";
    // "class" wins when both are filled.
    if (o.className.empty()) o.className = r.String(object, at, "type", "", 200);
    o.x = r.Number(object, at, "x", 0);
    o.y = r.Number(object, at, "y", 0);
    o.width = r.Number(object, at, "width", 0);
    o.height = r.Number(object, at, "height", 0);
    if (o.width < 0 || o.height < 0) r.Fail(at, "negative object size");
    o.rotation = r.Number(object, at, "rotation", 0);
    // The first match decides the shape and later keys are ignored. An explicit "point": false
    // falls through to the next test, and with no match the struct's default shape stays.
    if (r.Bool(object, at, "point", false)) {
        o.shape = TiledObject::Shape::Point;
    } else if (r.Bool(object, at, "ellipse", false)) {
        o.shape = TiledObject::Shape::Ellipse;
    } else if (TiledReader::Find(object, "polygon")) {
        o.shape = TiledObject::Shape::Polygon;
        o.points = ReadPoints(r, object, at, "polygon");
    } else if (TiledReader::Find(object, "polyline")) {
        o.shape = TiledObject::Shape::Polyline;
        o.points = ReadPoints(r, object, at, "polyline");
    } else if (TiledReader::Find(object, "gid")) {
        o.shape = TiledObject::Shape::Tile;
        // On a const object, operator[] requires the key to exist; the Find in the branch
        // condition guarantees that.
        const nlohmann::json& g = object["gid"];
        // Int cannot be used here: the top bits of a gid carry flip flags, so tile 1 flipped
        // horizontally is 0x80000001 = 2147483649, beyond a signed 32-bit int.
        if (!g.is_number_integer() || g.get<long long>() < 0 || g.get<long long>() > 0xFFFFFFFFll)
            r.Fail(at + "/gid", "expected a tile id");
        o.gid = static_cast<uint32_t>(g.get<long long>());
    }
    o.properties = ReadProperties(r, object, at);
    return o;
}

TiledTileset ReadTileset(const TiledReader& r, const nlohmann::json& tileset, const std::string& at) {
    r.ExpectObject(tileset, at);
    TiledTileset t;
    // An embedded tileset may have no "type", so absence passes and only a different type is
    // refused.
    std::string type = r.String(tileset, at, "type", "tileset", 40);
    if (type != "tileset") r.Fail(at + "/type", "expected a Tiled tileset (type \"tileset\")");
    t.name = r.String(tileset, at, "name", "", 200);
    t.tileWidth = r.Int(tileset, at, "tilewidth", 1, 1024);
    t.tileHeight = r.Int(tileset, at, "tileheight", 1, 1024);
    t.tileCount = r.Int(tileset, at, "tilecount", 0, static_cast<int>(MaxTilesPerTileset));
    t.image = r.String(tileset, at, "image", "", 400);
    if (!TiledReader::Find(tileset, "tiles")) return t;
    std::string here = at + "/tiles";
    const nlohmann::json& tiles = r.Array(tileset, at, "tiles", MaxTilesPerTileset);
    for (size_t i = 0; i < tiles.size(); ++i) {
        std::string tileAt = here + "/" + std::to_string(i);
        TiledTile tile;
        // With tilecount 48 the ids run 0..47. With tilecount 0 the max keeps the upper bound at 0
        // rather than -1, so id 0 gets through and the next line must refuse it.
        tile.id = r.Int(tiles[i], tileAt, "id", 0, std::max(t.tileCount - 1, 0));
        if (t.tileCount == 0) r.Fail(tileAt + "/id", "the tileset has no tiles (tilecount 0)");
        tile.properties = ReadProperties(r, tiles[i], tileAt);
        if (const nlohmann::json* group = TiledReader::Find(tiles[i], "objectgroup")) {
            std::string groupAt = tileAt + "/objectgroup";
            const nlohmann::json& shapes = r.Array(*group, groupAt, "objects", 64);
            for (size_t k = 0; k < shapes.size(); ++k) {
                TiledObject shape = ReadObject(r, shapes[k], groupAt + "/objects/" + std::to_string(k));
                // ShapePoint applies a tile's flips but no rotation, so a rotated shape would
                // collide as if it were unrotated.
                if (shape.rotation != 0) r.Fail(shape.at + "/rotation", "rotated collision shapes are not supported");
                // ShapeNode treats whatever is not a rectangle as a list of points; an ellipse has
                // none and would vanish without a message.
                if (shape.shape == TiledObject::Shape::Ellipse || shape.shape == TiledObject::Shape::Point ||
                    shape.shape == TiledObject::Shape::Tile)
                    r.Fail(shape.at, "a tile's collision shape must be a rectangle, polygon or polyline");
                tile.shapes.push_back(std::move(shape));
            }
        }
        t.tiles.push_back(std::move(tile));
    }
    // Sorting by id puts duplicates side by side, so comparing neighbours is enough: 7, 2, 7
    // becomes 2, 7, 7 and the last pair fails.
    std::sort(t.tiles.begin(), t.tiles.end(), [](const TiledTile& a, const TiledTile& b) { return a.id < b.id; });
    for (size_t i = 1; i < t.tiles.size(); ++i)
        if (t.tiles[i].id == t.tiles[i - 1].id) r.Fail(here, fmt::format("tile {} is described twice", t.tiles[i].id));
    return t;
}

}  // namespace engine
