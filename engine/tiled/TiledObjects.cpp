// Object layers. An object's Tiled class names a template ("templates/Coin", or "Coin" for
// "templates/Coin"); its custom properties "Component.field" or "Child/Path/Component.field" become
// overrides, and "tag", "layer", "active" set the copy's own. Templates sit at the point, or at the
// centre of a rectangle or tile object. A polyline or polygon object is placed at its first point, and its
// points (relative to that one) go to the field its "path" property names ("PlatformController.localWaypoints").
// An object without a class may carry components as JSON in a property "components"; it sits at its
// rectangle's lower-left corner and, unless the list has a collider, gets a trigger box covering the rectangle.
// Objects with neither are markers and make nothing.
#include "engine/core/Log.h"
#include "engine/tiled/TiledScene.h"

#include <set>

namespace engine {
namespace {

constexpr size_t MaxComponentsJson = 64 * 1024;
const std::set<std::string> ColliderTypes = {"BoxCollider2D", "CircleCollider2D", "PolygonCollider2D", "EdgeCollider2D"};

std::string TemplatePath(const std::string& className) {
    return className.find('/') == std::string::npos ? "templates/" + className : className;
}

/// Splits "Path/Component.field" at its last dot; false when there is none.
bool SplitField(const std::string& name, std::string& key, std::string& field) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) return false;
    key = name.substr(0, dot);
    field = name.substr(dot + 1);
    return true;
}

struct Placement {
    Vector2 position;
    Vector2 size;  // world units; zero for points and paths
};

Placement Place(const TiledConversion& c, const TiledObject& o, bool centred) {
    double tw = c.map.tileWidth, th = c.map.tileHeight;
    Placement p;
    switch (o.shape) {
    case TiledObject::Shape::Point:
        p.position = c.World(o.x, o.y);
        break;
    case TiledObject::Shape::Polygon:
    case TiledObject::Shape::Polyline:
        p.position = o.points.empty() ? c.World(o.x, o.y) : c.World(o.x + o.points[0].x, o.y + o.points[0].y);
        break;
    case TiledObject::Shape::Tile:  // Tiled anchors tile objects at their lower-left corner
    case TiledObject::Shape::Rectangle:
    case TiledObject::Shape::Ellipse: {
        double top = o.shape == TiledObject::Shape::Tile ? o.y - o.height : o.y;
        p.size = {static_cast<float>(o.width / tw), static_cast<float>(o.height / th)};
        p.position = centred ? c.World(o.x + o.width / 2, top + o.height / 2) : c.World(o.x, top + o.height);
        break;
    }
    }
    return p;
}

nlohmann::json PathPoints(const TiledConversion& c, const TiledObject& o) {
    nlohmann::json points = nlohmann::json::array();
    if (o.points.empty()) return points;
    Vector2 first = o.points[0];
    for (const Vector2& q : o.points)
        points.push_back(Pair((q.x - first.x) / c.map.tileWidth, -(q.y - first.y) / c.map.tileHeight));
    return points;
}

void SetPlacementProperty(const TiledConversion& c, const TiledProperty& p, nlohmann::json& node) {
    bool isBool = p.name == "active";
    if (isBool ? !p.value.is_boolean() : !p.value.is_string())
        c.reader.Fail(p.at + "/value", isBool ? "expected a bool" : "expected a string");
    node[p.name] = p.value;
}

void AddObject(TiledConversion& c, const TiledObject& o) {
    const TiledReader& r = c.reader;
    const TiledProperty* componentsProperty = o.properties.Find("components");
    bool templated = !o.className.empty();
    if (!templated && !componentsProperty) return;
    if (templated && componentsProperty)
        r.Fail(componentsProperty->at, "an object with a class (template) cannot also carry \"components\"");
    if (o.shape == TiledObject::Shape::Tile && (o.gid & ~TiledMap::FlagBits) != 0 && !c.map.TilesetOf(o.gid))
        r.Fail(o.at + "/gid", "the tile belongs to no tileset of the map");

    Placement place = Place(c, o, templated);
    nlohmann::json node = {{"name", c.objectNames[o.id]}, {"position", Pair(place.position.x, place.position.y)}};
    if (o.rotation != 0) node["rotation"] = -o.rotation;  // Tiled turns clockwise with y down
    nlohmann::json overrides = nlohmann::json::object();
    nlohmann::json components = componentsProperty ? ParseComponents(c, *componentsProperty) : nlohmann::json();

    for (const TiledProperty& p : o.properties.list) {
        if (&p == componentsProperty) continue;
        if (p.name == "tag" || p.name == "layer" || p.name == "active") {
            SetPlacementProperty(c, p, node);
            continue;
        }
        std::string key, field;
        if (p.name == "path") {
            bool isPath = o.shape == TiledObject::Shape::Polyline || o.shape == TiledObject::Shape::Polygon;
            if (!isPath) r.Fail(p.at, "\"path\" belongs on a polyline or polygon object");
            if (!p.value.is_string() || !SplitField(p.value.get<std::string>(), key, field))
                r.Fail(p.at + "/value", "expected the field for the path's points, as \"PlatformController.localWaypoints\"");
            overrides[key][field] = PathPoints(c, o);
            continue;
        }
        if (!SplitField(p.name, key, field))
            r.Fail(p.at + "/name", "property \"" + Log::Escape(p.name) +
                                       "\": name it \"Component.field\" to set a field (or use tag, layer, active, "
                                       "components, path)");
        nlohmann::json value = c.FieldValue(p);
        if (value.is_null() && p.type == "color") continue;
        overrides[key][field] = std::move(value);
    }

    if (templated) {
        node["template"] = TemplatePath(o.className);
        if (!overrides.empty()) node["overrides"] = std::move(overrides);
    } else {
        // Fields of the listed components by "Type.field".
        for (auto& [type, fields] : overrides.items()) {
            nlohmann::json* target = nullptr;
            for (nlohmann::json& component : components)
                if (component["type"] == type) { target = &component; break; }
            if (!target) r.Fail(o.at + "/properties", "no component \"" + Log::Escape(type) + "\" in \"components\"");
            for (auto& [field, value] : fields.items()) (*target)[field] = value;
        }
        bool hasCollider = false;
        for (const nlohmann::json& component : components)
            hasCollider = hasCollider || ColliderTypes.count(component["type"].get<std::string>()) > 0;
        if (!hasCollider && place.size.x > 0 && place.size.y > 0)
            components.push_back({{"type", "BoxCollider2D"}, {"isTrigger", true},
                                  {"size", Pair(place.size.x, place.size.y)},
                                  {"offset", Pair(place.size.x / 2, place.size.y / 2)}});
        node["components"] = std::move(components);
    }
    c.objects.push_back(std::move(node));
}

}  // namespace

nlohmann::json ParseComponents(const TiledConversion& c, const TiledProperty& p) {
    std::string at = p.at + "/value";
    if (!p.value.is_string()) c.reader.Fail(at, "expected a string of component JSON");
    const std::string& text = p.value.get_ref<const std::string&>();
    if (text.size() > MaxComponentsJson) c.reader.Fail(at, "component JSON longer than 64 KiB");
    nlohmann::json list = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (list.is_discarded()) c.reader.Fail(at, "malformed component JSON");
    if (list.is_object()) list = nlohmann::json::array({list});
    if (!list.is_array() || list.size() > 64) c.reader.Fail(at, "expected a list of at most 64 components");
    for (const nlohmann::json& component : list)
        if (!component.is_object() || !component.contains("type") || !component["type"].is_string())
            c.reader.Fail(at, "each component needs a \"type\", as in [{\"type\": \"ResetBoundCamera\"}]");
    return list;
}

void NameObjects(TiledConversion& c) {
    for (const TiledLayer& layer : c.map.layers)
        for (const TiledObject& o : layer.objects) {
            std::string name = o.name;
            if (name.empty()) {
                std::string base = o.className.substr(o.className.rfind('/') + 1);
                name = (base.empty() ? "Object" : base) + " " + std::to_string(o.id);
            }
            if (o.id <= 0) c.reader.Fail(o.at, "an object needs an \"id\" from 1 up");
            if (c.objectNames.count(o.id))
                c.reader.Fail(o.at + "/id", fmt::format("object id {} is used twice", o.id));
            c.objectNames[o.id] = name;
        }
}

void AddObjectLayer(TiledConversion& c, const TiledLayer& layer) {
    for (const TiledObject& o : layer.objects) AddObject(c, o);
}

}  // namespace engine
