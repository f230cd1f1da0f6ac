/*
 * Places a posed sprite in the world, converts it to screen pixels and issues one textured draw,
 * or none if the rectangle is empty.
 */
#include "engine/render/SpriteDraw.h"

#include <cmath>

namespace engine {

Rect SpriteScreenRect(const Camera2D& camera, const Sprite& sprite, const SpritePose& pose, Vector2* pivotOut) {
    Vector2 size = sprite.WorldSize();
    size = {size.x * std::fabs(pose.scale.x), size.y * std::fabs(pose.scale.y)};
    // A negative scale mirrors like a flip, so the two together cancel out.
    bool flipX = pose.flipX != (pose.scale.x < 0), flipY = pose.flipY != (pose.scale.y < 0);
    // Mirroring moves the pivot along with the picture: 0.25 becomes 0.75, which keeps the same
    // point of the image on pose.position.
    Vector2 pivot{flipX ? 1 - sprite.pivot.x : sprite.pivot.x, flipY ? 1 - sprite.pivot.y : sprite.pivot.y};
    Rect world{pose.position.x - pivot.x * size.x, pose.position.y - pivot.y * size.y, size.x, size.y};
    // The renderer measures its pivot from the top, the sprite from the bottom.
    if (pivotOut) *pivotOut = {pivot.x, 1 - pivot.y};
    return camera.WorldRectToScreen(world);
}

void DrawSprite(Renderer& renderer, const Camera2D& camera, const Sprite& sprite, const SpritePose& pose) {
    Vector2 pivot;
    Rect dst = SpriteScreenRect(camera, sprite, pose, &pivot);
    if (dst.width <= 0 || dst.height <= 0) return;
    bool flipX = pose.flipX != (pose.scale.x < 0), flipY = pose.flipY != (pose.scale.y < 0);
    // Negated because the renderer's angle runs clockwise.
    renderer.DrawTexture(sprite.texture, sprite.rect, dst, -pose.rotation, pivot, flipX, flipY, pose.tint);
}

}  // namespace engine
