#pragma once
// What the game's Tiled levels turn into: every level starts from templates/LevelBase; the map's level
// settings go to its LevelManager, SoundManager and BackGroundController; its CameraFollow gets the camera
// bounds; solid tiles are on the layer "Ground", one-way tiles on "Platform" tagged "Through", trigger
// tiles (lava) on "Triggers". The setting "tint" lights the level through its camera.
#include "engine/tiled/TiledConventions.h"

namespace game {

engine::TiledConventions LevelConventions();

}  // namespace game
