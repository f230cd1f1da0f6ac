#pragma once
// The base of everything the render system draws in the world: a sorting layer (a name from project.json
// "sortingLayers"), an order within it, world bounds for culling, and a draw through a camera. Drawing
// goes by (layer index, order, creation order), so equal keys draw in the order the components were made.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace engine {

class Camera2D;
class Describer;
class Renderer;
class RenderSystem;

class RenderComponent : public Component {
public:
    RenderComponent();

    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    /// Inside the view of some camera at the last visibility pass (every frame, drawn or not).
    bool IsVisible() const;
    /// The index of sortingLayer in the project's list; an unknown name is logged once and sorts as
    /// "Default" (or first when the project has no "Default").
    int SortingLayerIndex();
    uint64_t CreationSerial() const { return creation; }

    /// The world rectangle this draws in, as seen through `view`; false when there is nothing to draw.
    virtual bool WorldBounds(const Camera2D& view, Rect& out) const = 0;
    virtual void Draw(Renderer& renderer, const Camera2D& view) = 0;
    /// True for what loses by being drawn in art pixels (text): a frame that shows one draws its whole
    /// world at screen resolution.
    virtual bool NeedsScreenResolution() const { return false; }

    void OnEnable() override;
    void LateUpdate() override;

protected:
    /// Adds "sortingLayer" and "sortingOrder" to a description.
    void DescribeSorting(Describer& d);

private:
    friend class RenderSystem;
    void Join();

    uint64_t creation;
    uint64_t systemSerial = 0;  // the render system this is a member of
    long visiblePass = -1;
    std::string resolvedLayer;  // the name layerIndex was found for
    int layerIndex = -1;
};

}  // namespace engine
