// Built against the physics module only: render is not among its dependencies, so its headers are out of reach.
#include "engine/physics/Body.h"
#include "engine/render/Sprite.h"
