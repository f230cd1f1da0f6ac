#include "game/core/LevelConventions.h"

namespace game {

engine::TiledConventions LevelConventions() {
    engine::TiledConventions k;
    k.levelBase = "templates/LevelBase";
    k.mapSettings = {
        {"LevelName", "string", "LevelManager", "LevelName"},
        {"nextLevelName", "string", "LevelManager", "nextLevelName"},
        {"timer", "int", "LevelManager", "timer"},
        {"isLastLevelOfWorld", "bool", "LevelManager", "isLastLevelOfWorld"},
        {"alarmTimeLess", "int", "LevelManager", "alarmTimeLess"},
        {"music", "string", "SoundManager", "musicsGame"},
        {"background", "string", "BackGroundController", "theme"},
    };
    k.boundsComponent = "CameraFollow";
    k.boundsField = "Bounds";
    k.solidLayer = "Ground";
    k.oneWayLayer = "Platform";
    k.oneWayTag = "Through";
    return k;
}

}  // namespace game
