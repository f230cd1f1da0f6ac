#pragma once
// Draws a sprite at its object's world position, rotation and scale. A negative scale mirrors the
// sprite on that axis (facing is the sign of the horizontal scale); flipX and flipY mirror it as well,
// about the pivot. The colour tints it, alpha included.
#include "engine/render/RenderComponent.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"

namespace engine {

class SpriteRenderer : public RenderComponent {
public:
    const Sprite* sprite = nullptr;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    /// How the sprite is placed now (world position, rotation, lossy scale, flips, tint).
    SpritePose Pose() const;
    /// The world rectangle the sprite covers (rotation included); empty without a sprite.
    Rect Bounds() const;

    bool WorldBounds(const Camera2D& view, Rect& out) const override;
    void Draw(Renderer& renderer, const Camera2D& view) override;
    void Describe(Describer& d) override;
};

}  // namespace engine
