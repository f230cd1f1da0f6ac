// Tile layers: the custom property `collision` ("solid", "oneway", "trigger", "none"; default none,
// decorative) says what the layer's tiles are; a tileset tile may override it with its own `collision`
// property. Square solid tiles merge into as few boxes as possible, one-way tiles into one line along the
// top of each run of a row (so each stays a single top surface, and no side of it blocks), and a tile with
// its own collision shapes gets those at its cell. Trigger tiles (lava, a deadly pool) merge into trigger
// boxes on one object that also carries the layer's "components" (JSON, as on objects) and sits on the
// layer's "layer" property, else the conventions' trigger layer; its "tag" tags it.
#include "engine/core/Log.h"
#include "engine/physics/TilemapCollider.h"
#include "engine/scene/Runtime.h"
#include "engine/tiled/TiledScene.h"

#include <algorithm>

namespace engine {
namespace {

enum class Collision { None, Solid, OneWay, Trigger };

Collision ReadCollision(const TiledReader& r, const TiledProperties& properties, Collision fallback) {
    const TiledProperty* p = properties.Find("collision");
    if (!p) return fallback;
    std::string v = p->value.is_string() ? p->value.get<std::string>() : std::string();
    if (v == "solid") return Collision::Solid;
    if (v == "oneway") return Collision::OneWay;
    if (v == "trigger") return Collision::Trigger;
    if (v == "none") return Collision::None;
    r.Fail(p->at + "/value",
           "unknown collision \"" + Log::Escape(p->value.dump(), 40) + "\" (valid: solid, oneway, trigger, none)");
}

struct ShapeCell {
    int x, y;  // world cell
    uint32_t flags;
    const TiledTile* tile;
    const TiledTileset* tileset;
};

/// The colliders of one collision kind, gathered from a layer.
struct Part {
    std::vector<char> cells;  // square tiles, by world cell y * width + x
    std::vector<ShapeCell> shapes;
    bool any = false;
};

/// The game's layer, and for one-way tiles its tag, on a collider object.
void Mark(nlohmann::json& node, const TiledConventions& k, Collision kind) {
    node["layer"] = kind == Collision::Solid ? k.solidLayer : k.oneWayLayer;
    if (kind == Collision::OneWay && !k.oneWayTag.empty()) node["tag"] = k.oneWayTag;
}

nlohmann::json Box(const TiledConventions& k, const std::string& name, const Rect& rect, Collision kind) {
    nlohmann::json node = {{"name", name},
                           {"position", Pair(rect.x + rect.width / 2, rect.y + rect.height / 2)},
                           {"components", {{{"type", "BoxCollider2D"}, {"size", Pair(rect.width, rect.height)}}}}};
    Mark(node, k, kind);
    return node;
}

/// A run of one-way tiles is only its top surface: a line that rays from above land on and that rays cast
/// sideways (parallel to it, or passing under it) never meet, so a plank's end is no wall.
nlohmann::json TopEdge(const TiledConventions& k, const std::string& name, const Rect& rect) {
    float half = rect.width / 2;
    nlohmann::json node = {{"name", name},
                           {"position", Pair(rect.x + half, rect.y + rect.height)},
                           {"components", {{{"type", "EdgeCollider2D"}, {"points", {Pair(-half, 0), Pair(half, 0)}}}}}};
    Mark(node, k, Collision::OneWay);
    return node;
}

/// A point of a tile shape (pixels from the tile's top-left) after the tile's flips, in units from the
/// cell's lower-left corner. Tiled draws a tile larger than a cell from the cell's lower-left corner.
Vector2 ShapePoint(const TiledConversion& c, const ShapeCell& s, double px, double py) {
    double tw = s.tileset->tileWidth, th = s.tileset->tileHeight;
    if (s.flags & TiledMap::FlipDiagonal) std::swap(px, py);
    if (s.flags & TiledMap::FlipHorizontal) px = tw - px;
    if (s.flags & TiledMap::FlipVertical) py = th - py;
    return {static_cast<float>(px / c.map.tileWidth), static_cast<float>((th - py) / c.map.tileHeight)};
}

nlohmann::json ShapeNode(const TiledConversion& c, const ShapeCell& s, Collision kind) {
    nlohmann::json components = nlohmann::json::array();
    int flips = ((s.flags & TiledMap::FlipDiagonal) ? 1 : 0) + ((s.flags & TiledMap::FlipHorizontal) ? 1 : 0) +
                ((s.flags & TiledMap::FlipVertical) ? 1 : 0);
    for (const TiledObject& shape : s.tile->shapes) {
        if (shape.shape == TiledObject::Shape::Rectangle) {
            Vector2 a = ShapePoint(c, s, shape.x, shape.y);
            Vector2 b = ShapePoint(c, s, shape.x + shape.width, shape.y + shape.height);
            Vector2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
            if (hi.x - lo.x <= 0 || hi.y - lo.y <= 0) continue;
            components.push_back({{"type", "BoxCollider2D"},
                                  {"size", Pair(hi.x - lo.x, hi.y - lo.y)},
                                  {"offset", Pair((lo.x + hi.x) / 2, (lo.y + hi.y) / 2)}});
            continue;
        }
        nlohmann::json points = nlohmann::json::array();
        for (const Vector2& p : shape.points) {
            Vector2 q = ShapePoint(c, s, shape.x + p.x, shape.y + p.y);
            points.push_back(Pair(q.x, q.y));
        }
        // Mirroring reverses the winding; keep the outline counter-clockwise as it was drawn.
        if (flips % 2 == 1) std::reverse(points.begin(), points.end());
        bool closed = shape.shape == TiledObject::Shape::Polygon;
        if (closed && points.size() < 3) continue;
        if (!closed && points.size() < 2) continue;
        components.push_back({{"type", closed ? "PolygonCollider2D" : "EdgeCollider2D"}, {"points", points}});
    }
    nlohmann::json node = {{"name", fmt::format("Shape {},{}", s.x, s.y)},
                           {"position", Pair(s.x, s.y)},
                           {"components", components}};
    Mark(node, c.conventions, kind);
    return node;
}

nlohmann::json Colliders(const TiledConversion& c, const Part& part, Collision kind) {
    const int w = c.map.width, h = c.map.height;
    nlohmann::json children = nlohmann::json::array();
    std::vector<Rect> rects;
    if (kind == Collision::Solid) {
        rects = MergeSolidCells(w, h, 1, [&](int x, int y) { return part.cells[static_cast<size_t>(y) * w + x] != 0; });
    } else {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (!part.cells[static_cast<size_t>(y) * w + x]) continue;
                int run = 1;
                while (x + run < w && part.cells[static_cast<size_t>(y) * w + x + run]) ++run;
                rects.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(run), 1});
                x += run - 1;
            }
    }
    for (size_t i = 0; i < rects.size(); ++i)
        children.push_back(kind == Collision::OneWay ? TopEdge(c.conventions, "Edge " + std::to_string(i), rects[i])
                                                     : Box(c.conventions, "Box " + std::to_string(i), rects[i], kind));
    for (const ShapeCell& s : part.shapes) children.push_back(ShapeNode(c, s, kind));
    return children;
}

nlohmann::json RendererComponent(const TiledConversion& c, const TiledLayer& layer) {
    const int w = c.map.width, h = c.map.height;
    const TiledTileset* tileset = nullptr;
    nlohmann::json gids = nlohmann::json::array();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t gid = layer.gids[static_cast<size_t>(h - 1 - y) * w + x];
            if (gid && !tileset) tileset = c.map.TilesetOf(gid);
            gids.push_back(gid);
        }
    return {{"type", "TilemapRenderer"}, {"width", w}, {"height", h}, {"cellSize", 1},
            {"tileset", tileset ? tileset->name : ""}, {"firstGid", tileset ? tileset->firstGid : 1}, {"gids", gids}};
}

/// Trigger boxes over the merged cells, then the layer's own components, on the one object `node`; its
/// game layer and tag from the layer's properties.
void AddTriggers(const TiledConversion& c, const TiledLayer& layer, const Part& part, nlohmann::json& node,
                 nlohmann::json& components) {
    const int w = c.map.width, h = c.map.height;
    node["layer"] = c.conventions.triggerLayer;
    for (const char* name : {"layer", "tag"})
        if (const TiledProperty* p = layer.properties.Find(name)) {
            if (!p->value.is_string()) c.reader.Fail(p->at + "/value", "expected a string");
            node[name] = p->value;
        }
    for (const Rect& rect :
         MergeSolidCells(w, h, 1, [&](int x, int y) { return part.cells[static_cast<size_t>(y) * w + x] != 0; }))
        components.push_back({{"type", "BoxCollider2D"},
                              {"isTrigger", true},
                              {"size", Pair(rect.width, rect.height)},
                              {"offset", Pair(rect.x + rect.width / 2, rect.y + rect.height / 2)}});
    if (const TiledProperty* p = layer.properties.Find("components"))
        for (const nlohmann::json& component : ParseComponents(c, *p)) components.push_back(component);
}

}  // namespace

void AddTileLayer(TiledConversion& c, const TiledLayer& layer) {
    const TiledReader& r = c.reader;
    const int w = c.map.width, h = c.map.height;
    const Collision layerKind = ReadCollision(r, layer.properties, Collision::None);
    Part parts[3];  // solid, one-way, trigger
    auto partOf = [&](Collision kind) -> Part& {
        return parts[kind == Collision::Solid ? 0 : kind == Collision::OneWay ? 1 : 2];
    };
    for (Part& part : parts) part.cells.assign(static_cast<size_t>(w) * h, 0);
    bool anyTile = false;
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            size_t index = static_cast<size_t>(row) * w + col;
            uint32_t raw = layer.gids[index];
            uint32_t gid = raw & ~TiledMap::FlagBits;
            if (gid == 0) continue;
            anyTile = true;
            const TiledTileset* tileset = c.map.TilesetOf(gid);
            std::string at = layer.at + "/data/" + std::to_string(index);
            if (!tileset) r.Fail(at, fmt::format("tile id {} belongs to no tileset of the map", gid));
            uint32_t local = gid - tileset->firstGid;
            if (local >= static_cast<uint32_t>(tileset->tileCount))
                r.Fail(at, fmt::format("tile id {} is out of range: tileset \"{}\" has ids {}..{}", gid,
                                       Log::Escape(tileset->name), tileset->firstGid,
                                       tileset->firstGid + static_cast<uint32_t>(tileset->tileCount) - 1));
            if (layerKind == Collision::None) continue;
            const TiledTile* tile = tileset->Tile(static_cast<int>(local));
            Collision kind = tile ? ReadCollision(TiledReader(tileset->source.empty() ? c.map.file : tileset->source),
                                                  tile->properties, layerKind)
                                  : layerKind;
            if (kind == Collision::None) continue;
            Part& part = partOf(kind);
            part.any = true;
            int x = col, y = h - 1 - row;
            // A trigger tile is its whole cell: shapes are for what bodies stand on.
            if (tile && !tile->shapes.empty() && kind != Collision::Trigger)
                part.shapes.push_back({x, y, raw & TiledMap::FlagBits, tile, tileset});
            else
                part.cells[static_cast<size_t>(y) * w + x] = 1;
        }

    const bool render = c.runtime.registry.Has("TilemapRenderer");
    if (!anyTile) return;
    if (layerKind == Collision::None && !render) return;
    nlohmann::json node = {{"name", layer.name}};
    nlohmann::json components = nlohmann::json::array();
    if (render) components.push_back(RendererComponent(c, layer));
    if (layerKind == Collision::Trigger) {
        AddTriggers(c, layer, partOf(Collision::Trigger), node, components);
    } else if (layerKind != Collision::None) {
        Mark(node, c.conventions, layerKind);
        node["children"] = Colliders(c, partOf(layerKind), layerKind);
    }
    if (!components.empty()) node["components"] = std::move(components);
    c.objects.push_back(std::move(node));

    // Tiles whose own property picks another kind get an object of their own, with its layer and tag.
    for (Collision kind : {Collision::Solid, Collision::OneWay, Collision::Trigger}) {
        if (kind == layerKind || !partOf(kind).any) continue;
        const char* suffix = kind == Collision::Solid ? " (solid)" : kind == Collision::OneWay ? " (one-way)" : " (trigger)";
        nlohmann::json extra = {{"name", layer.name + suffix}};
        if (kind == Collision::Trigger) {
            nlohmann::json triggerComponents = nlohmann::json::array();
            AddTriggers(c, layer, partOf(kind), extra, triggerComponents);
            extra["components"] = std::move(triggerComponents);
        } else {
            Mark(extra, c.conventions, kind);
            extra["children"] = Colliders(c, partOf(kind), kind);
        }
        c.objects.push_back(std::move(extra));
    }
}

}  // namespace engine
