#pragma once
// A region of a texture with a pivot: what a sprite renderer, an image or a particle draws.
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

#include <string>

namespace engine {

struct Sprite {
    std::string name;
    TextureId texture;
    Rect rect;                  // in texture pixels; x, y its top-left corner in the image
    Vector2 pivot{0.5f, 0.5f};  // 0..1 across the sprite from its lower-left corner, y up like the world
    float pixelsPerUnit = 16;
    std::string reference;      // as content names it ("atlases/world1#coin", "art/sky.png"); "" if made in code

    /// The size in world units at scale 1.
    Vector2 WorldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};

}  // namespace engine
