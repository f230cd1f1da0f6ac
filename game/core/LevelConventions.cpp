#include "game/core/LevelConventions.h"

namespace game {

engine::TiledConventions LevelConventions() {
    engine::TiledConventions k;
    k.levelBase = "templates/LevelBase";
    k.mapSettings = {
        {"LevelName", "string", "LevelManager", "LevelName"},
        {"nextLevelName", "string", "LevelManager", "nextLevelName"},
        // Seconds of play: with less than one the player dies the moment the level starts.
        {"timer", "int", "LevelManager", "timer", 1},
        {"isLastLevelOfWorld", "bool", "LevelManager", "isLastLevelOfWorld"},
        {"alarmTimeLess", "int", "LevelManager", "alarmTimeLess", 0},
        {"music", "string", "SoundManager", "musicsGame"},
        {"background", "string", "BackGroundController", "theme"},
        // The light of the level: every colour of the world is multiplied by it (caves are darker).
        {"tint", "color", "Camera", "tint"},
    };
    k.boundsComponent = "CameraFollow";
    k.boundsField = "Bounds";
    k.solidLayer = "Ground";
    k.oneWayLayer = "Platform";
    k.oneWayTag = "Through";
    k.triggerLayer = "Triggers";
    return k;
}

}  // namespace game
