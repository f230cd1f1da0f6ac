// The shared level base and the map's level settings. The map property "base" (default: the game's
// TiledConventions::levelBase) names the template instanced first. The map settings the game lists
// become overrides on the named component of the base (a setting whose component or field the base lacks
// is skipped with a warning), and "Path/Component.field" properties overrides on any object of the base.
// The camera bounds — the properties boundsMin and boundsMax ("x,y" in units) or else the whole map — are
// a disabled box on an object "LevelBounds" that the base's bounds component gets in its bounds field.
#include "engine/core/Log.h"
#include "engine/reflect/Describer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Runtime.h"
#include "engine/tiled/TiledScene.h"

#include <cstdio>
#include <optional>

namespace engine {
namespace {

// Ends the recursion in the two functions below when templates refer to each other in a circle.
// FindComponent also counts each step down to a child, so it finds nothing deeper than this.
constexpr int MaxTemplateDepth = 16;

// Matches the name exactly, and the first entry wins if a property is listed twice. Null tells
// AddLevelBase to read the name as "Path/Component.field" instead.
const TiledMapSetting* FindSetting(const TiledConventions& conventions, const std::string& name) {
    for (const TiledMapSetting& s : conventions.mapSettings)
        if (name == s.property) return &s;
    return nullptr;
}

// Takes the node's own name, else the name its template's root resolves to by the same rule, else
// "Object". A template that fails to load also ends in "Object".
std::string NodeName(Runtime& runtime, const nlohmann::json& node, int depth) {
    if (node.contains("name") && node["name"].is_string()) return node["name"].get<std::string>();
    if (depth < MaxTemplateDepth && node.contains("template") && node["template"].is_string()) {
        if (auto t = runtime.content.LoadTemplate(node["template"].get<std::string>()))
            return NodeName(runtime, *t.Value()->root, depth + 1);
    }
    return "Object";
}

/// The path, from the instance's root, of the first object in a template tree with a component of `type`
/// ("" for the root itself); nested templates are looked into.
std::optional<std::string> FindComponent(Runtime& runtime, const nlohmann::json& node, const std::string& type,
                                         const std::string& path, int depth) {
    if (!node.is_object() || depth > MaxTemplateDepth) return std::nullopt;
    // The template's root is this same object, so the path stays as it is while the depth grows. A
    // template that can't be loaded is passed over and the search goes on with what the node
    // itself lists.
    if (node.contains("template") && node["template"].is_string()) {
        if (auto t = runtime.content.LoadTemplate(node["template"].get<std::string>()))
            if (auto found = FindComponent(runtime, *t.Value()->root, type, path, depth + 1)) return found;
    }
    if (node.contains("components") && node["components"].is_array())
        for (const nlohmann::json& component : node["components"])
            if (component.is_object() && component.value("type", "") == type) return path;
    // Children come after the node's own components, so the search runs depth first and a match on
    // a parent beats one below it.
    if (node.contains("children") && node["children"].is_array())
        for (const nlohmann::json& child : node["children"]) {
            // Paths grow by one name per level: a child "Rig" that holds a child "Eye" gives "Rig"
            // and then "Rig/Eye". The root's own name never appears in them.
            std::string name = NodeName(runtime, child, depth);
            if (auto found = FindComponent(runtime, child, type, path.empty() ? name : path + "/" + name, depth + 1))
                return found;
        }
    return std::nullopt;
}

// Path "Rig/Eye" with type "Lens" gives "Rig/Eye/Lens"; the root's empty path gives just "Lens",
// without a leading slash.
std::string OverrideKey(const std::string& path, const std::string& type) { return path.empty() ? type : path + "/" + type; }

// Creates a throwaway component of the type and lets it describe itself to a NameLister, then
// looks for the field among the names collected.
bool Describes(Runtime& runtime, const std::string& type, const std::string& field) {
    auto component = runtime.registry.Create(type);
    if (!component) return true;  // the loader names the unknown type itself
    NameLister names;
    component->Describe(names);
    for (const std::string& n : names.fields)
        if (n == field) return true;
    return false;
}

// The scan must convert exactly two items. "3,4" gives 2 and passes, "3" gives 1, and "3,4x" gives
// 3 because the last %c catches trailing text. The separator is a run of spaces or commas and
// isn't counted. A NaN fails too, since it compares false with the 1e6 limit.
Vector2 ReadPoint(const TiledConversion& c, const TiledProperty& p) {
    double x = 0, y = 0;
    char tail = 0;
    bool ok = p.value.is_string() &&
              std::sscanf(p.value.get_ref<const std::string&>().c_str(), "%lf%*[ ,]%lf %c", &x, &y, &tail) == 2 &&
              std::abs(x) < 1e6 && std::abs(y) < 1e6;
    if (!ok) c.reader.Fail(p.at + "/value", "expected a point \"x,y\" in units");
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

// Gives the JSON that an override stores for a property. Null stands for an unset colour or an
// object reference with id 0, and callers treat the two differently. Types other than colour and
// object pass through as written.
nlohmann::json TiledConversion::FieldValue(const TiledProperty& p) const {
    if (p.type == "color") {
        const std::string& s = p.value.get_ref<const std::string&>();
        if (s.empty()) return nullptr;
        // Reads the two hex digits at position i, where position 0 is the '#', and scales them to
        // 0..1. In "#ff8000", byte(3) reads "80", which is 128 / 255, about 0.502, and the whole
        // colour becomes [1, 0.502, 0, 1].
        auto byte = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0; };
        if (s.size() == 7) return {byte(1), byte(3), byte(5), 1.0};
        return {byte(3), byte(5), byte(7), byte(1)};  // Tiled writes #AARRGGBB
    }
    // References become the object's name behind a slash, so objectNames must already be filled by
    // NameObjects. An id that isn't there fails the conversion.
    if (p.type == "object") {
        int id = p.value.get<int>();
        if (id == 0) return nullptr;
        auto it = objectNames.find(id);
        if (it == objectNames.end()) reader.Fail(p.at + "/value", fmt::format("no object with id {} in the map", id));
        return "/" + it->second;
    }
    return p.value;
}

// Puts the base instance into the object list and sets cameraKey, which AddLevelBounds reads
// later, so this must run before it. Without a base neither happens, and no bounds object is made.
void AddLevelBase(TiledConversion& c) {
    const TiledReader& r = c.reader;
    std::string base = c.conventions.levelBase;
    const TiledProperty* baseProperty = c.map.properties.Find("base");
    if (baseProperty) {
        if (!baseProperty->value.is_string() || baseProperty->value.get<std::string>().empty())
            r.Fail(baseProperty->at + "/value", "expected a template path");
        base = baseProperty->value.get<std::string>();
    }
    // With no template to override, a setting would have nothing to act on, so any property except
    // the two bounds stops the conversion rather than being dropped silently.
    if (base.empty()) {
        for (const TiledProperty& p : c.map.properties.list)
            if (p.name != "boundsMin" && p.name != "boundsMax")
                r.Fail(p.at + "/name", "map property \"" + Log::Escape(p.name) + "\" needs a level base (a \"base\" property)");
        return;
    }
    auto loaded = c.runtime.content.LoadTemplate(base);
    if (!loaded)
        r.Fail(baseProperty ? baseProperty->at : "/properties",
               "the level base template \"" + Log::Escape(base) + "\" is missing: " + loaded.Error());
    const Template* tmpl = loaded.Value();

    // The key is remembered only when the base really has the component. It serves twice: as the
    // override key for the bounds field below and as the sign that a bounds object is wanted.
    const std::string& boundsComponent = c.conventions.boundsComponent;
    if (!boundsComponent.empty())
        if (auto camera = FindComponent(c.runtime, *tmpl->root, boundsComponent, "", 0))
            c.cameraKey = OverrideKey(*camera, boundsComponent);

    nlohmann::json overrides = nlohmann::json::object();
    for (const TiledProperty& p : c.map.properties.list) {
        if (p.name == "base" || p.name == "boundsMin" || p.name == "boundsMax") continue;
        // Listed settings are tried before the dotted form, so a setting whose name contains a dot
        // still counts as a setting.
        if (const TiledMapSetting* s = FindSetting(c.conventions, p.name)) {
            // A wrong type or a value below the minimum is a mistake in the map and fails it,
            // whereas a base that lacks the component or field only costs a warning. The minimum
            // is compared only when the value is a whole number.
            if (p.type != s->type)
                r.Fail(p.at + "/type", fmt::format("level setting \"{}\" needs the property type {}", s->property, s->type));
            if (s->minimum && p.value.is_number_integer() && p.value.get<int64_t>() < *s->minimum)
                r.Fail(p.at + "/value", fmt::format("level setting \"{}\" must be at least {}, not {}", s->property,
                                                    *s->minimum, p.value.get<int64_t>()));
            auto target = FindComponent(c.runtime, *tmpl->root, s->component, "", 0);
            if (!target) {
                Log::Warning("{}: level setting \"{}\" skipped: the level base \"{}\" has no {}", c.map.file, s->property,
                             Log::Escape(base), s->component);
                continue;
            }
            if (!Describes(c.runtime, s->component, s->field)) {
                Log::Warning("{}: level setting \"{}\" skipped: {} has no field {}", c.map.file, s->property, s->component,
                             s->field);
                continue;
            }
            overrides[OverrideKey(*target, s->component)][s->field] = c.FieldValue(p);
            continue;
        }
        // The last dot splits the name, so "HUD/Timer.seconds" sets field "seconds" under key
        // "HUD/Timer". A name with no dot, or with nothing before or after its last one, is
        // rejected with the list of valid names.
        size_t dot = p.name.rfind('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == p.name.size()) {
            std::string valid;
            for (const TiledMapSetting& s : c.conventions.mapSettings) valid += s.property + ", ";
            r.Fail(p.at + "/name", "unknown map property \"" + Log::Escape(p.name) + "\" (valid: " + valid +
                                       "base, boundsMin, boundsMax, or \"Path/Component.field\" of the level base)");
        }
        nlohmann::json value = c.FieldValue(p);
        // An unset colour leaves the base's value alone, while a null object reference is kept and
        // written as an override.
        if (value.is_null() && p.type == "color") continue;
        // Indexing creates the component's entry on first use, so several properties of one
        // component gather under one key. If two properties set the same field, the later one
        // wins.
        overrides[p.name.substr(0, dot)][p.name.substr(dot + 1)] = std::move(value);
    }
    // Written after the loop so that it replaces any map property that set the same field. The
    // name must match the object AddLevelBounds creates.
    if (!c.cameraKey.empty()) overrides[c.cameraKey][c.conventions.boundsField] = "/LevelBounds";

    nlohmann::json node = {{"template", base}};
    if (!overrides.empty()) node["overrides"] = std::move(overrides);
    c.objects.push_back(std::move(node));
}

// One cell is one unit here, so without bounds properties a map of 40 by 20 cells spans (0, 0) to
// (40, 20), giving a box centred at (20, 10) with size 40 by 20. Either corner can be replaced on
// its own.
void AddLevelBounds(TiledConversion& c) {
    if (c.cameraKey.empty()) return;
    Vector2 lo{0, 0}, hi{static_cast<float>(c.map.width), static_cast<float>(c.map.height)};
    if (const TiledProperty* p = c.map.properties.Find("boundsMin")) lo = ReadPoint(c, *p);
    if (const TiledProperty* p = c.map.properties.Find("boundsMax")) hi = ReadPoint(c, *p);
    // Equal coordinates fail as well, so the box has a positive width and height.
    if (hi.x <= lo.x || hi.y <= lo.y)
        c.reader.Fail("/properties", "boundsMax must lie above and right of boundsMin");
    c.objects.push_back(
        {{"name", "LevelBounds"},
         {"position", {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2}},
         {"components", {{{"type", "BoxCollider2D"}, {"enabled", false}, {"size", {hi.x - lo.x, hi.y - lo.y}}}}}});
}

}  // namespace engine
