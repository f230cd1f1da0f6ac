/*
 * Turns a Tiled map into a scene document by running the conversion steps in order over one shared
 * TiledConversion, whose object list becomes the result. A fault thrown in any step ends the
 * conversion and comes back as a Failure.
 */
#include "engine/tiled/TiledFormat.h"

#include "engine/core/JsonFile.h"
#include "engine/scene/Runtime.h"
#include "engine/tiled/TiledScene.h"

namespace engine {

Result<nlohmann::json> ConvertTiledMap(Runtime& runtime, const std::string& path) {
    auto read = ReadTiledMap(runtime.content, path);
    if (!read) return Failure{read.Error()};
    const TiledMap& map = read.Value();
    TiledConversion c(runtime, map);
    try {
        // Names come first because FieldValue looks object ids up in them, even for the level
        // base's properties.
        NameObjects(c);
        AddLevelBase(c);
        for (const TiledLayer& layer : map.layers) {
            if (layer.kind == TiledLayer::Kind::Tiles) AddTileLayer(c, layer);
            else AddObjectLayer(c, layer);
        }
        AddLevelBounds(c);
    } catch (const TiledError& e) {
        return Failure{e.what()};
    } catch (const std::exception& e) {
        return Failure{ContentErrorLine(path, "/", e.what())};
    }
    return nlohmann::json{{"objects", std::move(c.objects)}};
}

void RegisterTiledFormat(Runtime& runtime) { runtime.RegisterSceneFormat(".tmj", ConvertTiledMap); }

}  // namespace engine
