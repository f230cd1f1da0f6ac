#pragma once
// Draws sprites and coloured quads placed in the world through a camera.
#include "engine/render/Camera2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

struct SpritePose {
    Vector2 position;            // world position of the sprite's pivot
    float rotation = 0;          // degrees, counter-clockwise (world convention)
    Vector2 scale{1, 1};         // a negative axis mirrors, like a flip
    bool flipX = false, flipY = false;  // mirror about the pivot
    Color tint = Color::White();
};

/// Draws `sprite` posed in the world, its corners on whole screen pixels.
void DrawSprite(Renderer& renderer, const Camera2D& camera, const Sprite& sprite, const SpritePose& pose);
/// The screen rectangle DrawSprite would use before rotation, and where its pivot falls inside it (0..1).
Rect SpriteScreenRect(const Camera2D& camera, const Sprite& sprite, const SpritePose& pose, Vector2* pivotOut = nullptr);

}  // namespace engine
