#pragma once
// Tiled maps (.tmj) as scenes of the build list. The document made from a map holds, in order: the level
// base (a template instance carrying the map's level settings), one object per tile layer with its
// colliders, the objects of the object layers, and the camera bounds. See TiledScene.h and the notes at
// the top of TiledTileLayer.cpp, TiledObjects.cpp and TiledLevelBase.cpp for the rules.
//
// When the registry has a "TilemapRenderer" type, each tile layer's object also gets one, with the fields
// width, height (cells), cellSize (units), tileset (name), firstGid and gids (the map's global ids with
// Tiled's flip bits, bottom row first, so gids[y * width + x] is world cell (x, y)).
#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class Runtime;

/// Makes `runtime` load ".tmj" scenes through ConvertTiledMap.
void RegisterTiledFormat(Runtime& runtime);

/// The scene document of the map at content path `path`; false with one message naming the file and
/// the JSON path of the fault.
Result<nlohmann::json> ConvertTiledMap(Runtime& runtime, const std::string& path);

}  // namespace engine
