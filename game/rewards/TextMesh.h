#pragma once
// A text label in the world (the coin value on a wheel sector): drawn centred on its object, upright,
// at `fontSize` art pixels (so it scales with the camera like the sprites), over sprites of lower order.
#include "engine/render/RenderComponent.h"
#include "engine/render/RenderTypes.h"

#include <string>

namespace game {

class TextMesh : public engine::RenderComponent {
public:
    std::string text;
    std::string font;  ///< a font file; empty: the interface's default
    float fontSize = 10;
    engine::Color color = engine::Color::White();
    float outlineWidth = 1;
    engine::Color outlineColor{29 / 255.0f, 43 / 255.0f, 83 / 255.0f, 1};

    bool WorldBounds(const engine::Camera2D& view, engine::Rect& out) const override;
    void Draw(engine::Renderer& renderer, const engine::Camera2D& view) override;
    bool NeedsScreenResolution() const override { return true; }
    void Describe(engine::Describer& d) override;
};

}  // namespace game
