/*
 * Combines an object's transform with the component's own fields into one SpritePose, which both
 * the drawing and the world rectangle start from. The pose is worked out afresh on each call, so
 * nothing has to be invalidated when the object moves or a field changes.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/render/SpriteField.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

SpritePose SpriteRenderer::Pose() const {
    const Transform& t = GetTransform();
    Vector3 scale = t.LossyScale();
    return {t.Position().XY(), t.Rotation(), {scale.x, scale.y}, flipX, flipY, color};
}

Rect SpriteRenderer::Bounds() const {
    if (!sprite) return {};
    SpritePose pose = Pose();
    Vector2 size = sprite->WorldSize();
    float w = size.x * std::fabs(pose.scale.x), h = size.y * std::fabs(pose.scale.y);
    // A flip and a negative scale on the same axis cancel out. On a mirrored axis the pivot is
    // measured from the other edge: at 0.25 of a 4-unit width it lies 3 units from the left, not
    // 1.
    bool mirrorX = pose.flipX != (pose.scale.x < 0), mirrorY = pose.flipY != (pose.scale.y < 0);
    float px = (mirrorX ? 1 - sprite->pivot.x : sprite->pivot.x) * w;
    float py = (mirrorY ? 1 - sprite->pivot.y : sprite->pivot.y) * h;
    float left = -px, bottom = -py, right = w - px, top = h - py;  // relative to the pivot
    // Whole turns, such as 360 or -720 degrees, keep the plain rectangle. Otherwise the four
    // corners are turned about the pivot and the upright box around them is taken.
    if (std::fmod(std::fabs(pose.rotation), 360.0f) != 0) {
        float a = pose.rotation * math::Deg2Rad, c = std::cos(a), s = std::sin(a);
        float xs[4] = {left, right, right, left}, ys[4] = {bottom, bottom, top, top};
        float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
        for (int i = 0; i < 4; ++i) {
            float x = xs[i] * c - ys[i] * s, y = xs[i] * s + ys[i] * c;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
        left = minX, right = maxX, bottom = minY, top = maxY;
    }
    return {pose.position.x + left, pose.position.y + bottom, right - left, top - bottom};
}

bool SpriteRenderer::WorldBounds(const Camera2D&, Rect& out) const {
    if (!sprite) return false;
    out = Bounds();
    return out.width > 0 && out.height > 0;
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera2D& view) {
    if (sprite && color.a > 0) DrawSprite(renderer, view, *sprite, Pose());
}

void SpriteRenderer::Describe(Describer& d) {
    d.Field("sprite", sprite).Field("color", color).Field("flipX", flipX).Field("flipY", flipY);
    DescribeSorting(d);
}

}  // namespace engine
