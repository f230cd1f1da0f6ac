#pragma once
// Turning a read Tiled map into the scene document SceneLoader builds (see SceneLoader.h).
//
// World units: one tile is one unit and y points up, so cell (col, row) of a map H tiles high covers
// [col, col + 1] × [H − 1 − row, H − row]; a pixel position (px, py) becomes (px / tileWidth,
// H − py / tileHeight).
#include "engine/tiled/TiledConventions.h"
#include "engine/tiled/TiledMap.h"
#include "engine/tiled/TiledReader.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace engine {

class Runtime;

struct TiledConversion {
    TiledConversion(Runtime& runtime_, const TiledMap& map_, const TiledConventions& conventions_)
        : runtime(runtime_), map(map_), conventions(conventions_), reader(map_.file) {}

    Runtime& runtime;
    const TiledMap& map;
    const TiledConventions& conventions;
    TiledReader reader;
    std::map<int, std::string> objectNames;  ///< object id → the scene object's name
    nlohmann::json objects = nlohmann::json::array();
    std::string cameraKey;  ///< override key of the base's bounds component ("Camera/CameraFollow"), or ""

    Vector2 World(double px, double py) const {
        return {static_cast<float>(px / map.tileWidth), static_cast<float>(map.height - py / map.tileHeight)};
    }
    /// A property's value as a component field reads it (colours as [r, g, b, a], object ids as names);
    /// null for an unset colour or object.
    nlohmann::json FieldValue(const TiledProperty& p) const;
};

/// The object of one tile layer (colliders, and the tile renderer when that type is registered), and a
/// second one when tiles of the other collision kind sit in the layer; nothing for an empty decorative
/// layer.
void AddTileLayer(TiledConversion& c, const TiledLayer& layer);
/// Names every object of the object layers (for object references), before any is converted.
void NameObjects(TiledConversion& c);
void AddObjectLayer(TiledConversion& c, const TiledLayer& layer);
/// The component list a "components" property holds (JSON text: one component object or a list).
nlohmann::json ParseComponents(const TiledConversion& c, const TiledProperty& p);
/// The level base instance with the map's level settings; camera bounds after the rest.
/// A point or size as the scene documents write it: [a, b].
inline nlohmann::json Pair(double a, double b) { return nlohmann::json::array({a, b}); }

void AddLevelBase(TiledConversion& c);
void AddLevelBounds(TiledConversion& c);

}  // namespace engine
