#include "engine/tiled/TiledFormat.h"

#include "engine/scene/Runtime.h"
#include "engine/tiled/TiledScene.h"

#include <nlohmann/json.hpp>

namespace engine {

bool ConvertTiledMap(Runtime& runtime, const std::string& path, nlohmann::json& document, std::string& error) {
    TiledMap map;
    if (!ReadTiledMap(runtime.content, path, map, error)) return false;
    static const TiledConventions defaults;
    const TiledConventions* conventions = runtime.Ctx().Find<TiledConventions>();
    TiledConversion c(runtime, map, conventions ? *conventions : defaults);
    try {
        NameObjects(c);
        AddLevelBase(c);
        for (const TiledLayer& layer : map.layers) {
            if (layer.kind == TiledLayer::Kind::Tiles) AddTileLayer(c, layer);
            else AddObjectLayer(c, layer);
        }
        AddLevelBounds(c);
    } catch (const TiledError& e) {
        error = e.what();
        return false;
    } catch (const nlohmann::json::exception& e) {
        error = path + ": " + e.what();
        return false;
    } catch (const std::exception& e) {
        error = path + ": " + e.what();
        return false;
    }
    document = {{"objects", std::move(c.objects)}};
    return true;
}

void RegisterTiledFormat(Runtime& runtime, const TiledConventions& conventions) {
    runtime.Ctx().Emplace<TiledConventions>(conventions);
    runtime.RegisterSceneFormat(".tmj", ConvertTiledMap);
}

}  // namespace engine
