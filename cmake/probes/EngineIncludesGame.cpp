// Built against the scene module only, as an engine file would be: the game's headers must be out of reach.
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
