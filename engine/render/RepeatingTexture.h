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
//
// A strip (sized on y) can carry on past its edges in plain colours: `fillBelow` from its lower edge down
// to the bottom of the view, `fillAbove` from its upper edge to the top (transparent: none), so a layer
// of hills continues into its ground colour however high or low the camera goes.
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
    Color fillAbove = Color::Clear();
    Color fillBelow = Color::Clear();

    /// The world size of one repeat.
    Vector2 RepeatSize() const;
    /// The world rectangle covered when seen through `view`.
    Rect Area(const Camera2D& view) const;

    void Update() override;
    bool WorldBounds(const Camera2D& view, Rect& out) const override;
    void Draw(Renderer& renderer, const Camera2D& view) override;
    void Describe(Describer& d) override;

private:
    /// The area with the fills above and below a strip, as far as they reach into `view`.
    Rect FilledArea(const Camera2D& view) const;
    Vector2 Anchor(const Camera2D& view) const;
};

}  // namespace engine
