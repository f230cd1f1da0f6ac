#pragma once
// A texture repeated over an area, its pattern scrolled by an offset: parallax backgrounds and water.
//
// The area is `size` world units centred on its anchor; an axis of size 0 spans the camera's whole view
// on that axis (an endless strip). The anchor is the object's position moved with the camera by
// (1 - parallax): parallax 1 keeps the pattern fixed in the world, 0 moves it with the camera (still on
// screen), 0.5 makes it drift at half the camera's speed. Along a sized axis one repeat starts at the
// area's lower-left corner; along an endless axis one repeat is centred on the anchor (so a background
// fixed to the camera is centred in the view).
//
// `offset` shifts the pattern in repeats like texture coordinates: +x moves the picture left, +y moves it
// down. scrollSpeed adds to the offset every second of game time.
#include "engine/render/RenderComponent.h"
#include "engine/render/Sprite.h"

namespace engine {

class RepeatingTexture : public RenderComponent {
public:
    const Sprite* texture = nullptr;  // an atlas region or a whole image
    Vector2 size;                     // world units; 0 on an axis: the view's extent
    Vector2 tileSize;                 // world units of one repeat; 0 on an axis: the texture's own size
    Vector2 offset;                   // repeats
    Vector2 scrollSpeed;              // repeats per second
    Vector2 parallax{1, 1};
    Color color = Color::White();

    /// The world size of one repeat.
    Vector2 RepeatSize() const;
    /// The world rectangle covered when seen through `view`.
    Rect Area(const Camera2D& view) const;

    void Update() override;
    bool WorldBounds(const Camera2D& view, Rect& out) const override;
    void Draw(Renderer& renderer, const Camera2D& view) override;
    void Describe(Describer& d) override;

private:
    Vector2 Anchor(const Camera2D& view) const;
};

}  // namespace engine
