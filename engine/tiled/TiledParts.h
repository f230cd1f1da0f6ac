#pragma once
// The pieces of a Tiled file shared by maps and tilesets: custom properties, objects, tilesets.
#include "engine/tiled/TiledMap.h"

namespace engine {

class TiledReader;

constexpr size_t MaxObjectsPerLayer = 20000;
constexpr size_t MaxPropertiesPerElement = 256;
constexpr size_t MaxPointsPerShape = 256;

/// The "properties" list of `element` (none when absent), each value checked against its type.
TiledProperties ReadProperties(const TiledReader& r, const nlohmann::json& element, const std::string& at);
TiledObject ReadObject(const TiledReader& r, const nlohmann::json& object, const std::string& at);
/// A tileset document (.tsj) or an embedded tileset; firstGid is left to the caller.
TiledTileset ReadTileset(const TiledReader& r, const nlohmann::json& tileset, const std::string& at);

}  // namespace engine
