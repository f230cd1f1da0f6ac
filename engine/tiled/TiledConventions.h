#pragma once
// The game's names a Tiled map is turned into, given by the game when it registers the format: the
// template every level starts from, which map properties set which field of which component of it, the
// component that gets the camera bounds, and the layer and tag of tile colliders. The engine knows none.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct TiledMapSetting {
    std::string property;   ///< the map property ("LevelName")
    std::string type;       ///< the Tiled property type it needs ("string", "int", "bool", …)
    std::string component;  ///< the component of the level base it sets
    std::string field;      ///< the field of that component
    std::optional<int> minimum = std::nullopt;  ///< the least whole number it takes, if it is bounded
};

struct TiledConventions {
    /// The template instanced first when the map has no "base" property; "" for none (a map without a
    /// base may then carry only the camera bounds properties).
    std::string levelBase;
    std::vector<TiledMapSetting> mapSettings;
    /// The level base's component that gets the camera bounds (an object "LevelBounds") in `boundsField`;
    /// "" for none.
    std::string boundsComponent;
    std::string boundsField;
    std::string solidLayer = "Default";   ///< layer of solid tile colliders
    std::string oneWayLayer = "Default";  ///< layer of one-way tile colliders
    std::string oneWayTag;                ///< tag of one-way tile colliders; "" leaves them untagged
    std::string triggerLayer = "Default"; ///< layer of trigger tiles (a layer's own "layer" property wins)
};

}  // namespace engine
