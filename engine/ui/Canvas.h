#pragma once
// The root of a screen-space interface, drawn over the world at window resolution. Its rectangle is the
// whole screen; its scale maps reference pixels to screen pixels so the layout made for
// `referenceResolution` fits any window: scale = 2^lerp(log2(screenW / refW), log2(screenH / refH), match).
// match 0 follows the width, 1 the height, 0.5 (the default) sits between: 1920×1080 gives 1.5 at any
// match; a 2400×1080 phone gives 1.5 at match 1 (the canvas is then 1600×720 reference pixels).
// Canvases of a scene draw by sortingOrder, then in the order they were enabled; the higher one gets the
// pointer first.
#include "engine/scene/Component.h"
#include "engine/ui/UiFrame.h"

namespace engine {

class Runtime;

class Canvas : public Component {
public:
    Vector2 referenceResolution{1280, 720};
    float match = 0.5f;
    int sortingOrder = 0;

    /// Screen pixels per reference pixel.
    float ScaleFactor() const;
    /// The canvas size in reference pixels (the screen size divided by the scale).
    Vector2 CanvasSize() const;
    /// The frame of the canvas rectangle: the whole screen.
    UiFrame RootFrame() const;
    /// A screen point (pixels, y down) in canvas units (reference pixels, y up from the bottom-left).
    Vector2 ScreenToCanvas(Vector2 screenPoint) const;

    /// The renderer's screen size, or 1280×720 in a run without a renderer.
    static Vector2 ScreenSizeOf(const Runtime& runtime);
    /// The scale for a screen size; sizes and resolutions that are not positive give 1.
    static float ScaleFor(Vector2 screen, Vector2 reference, float match);

    void OnEnable() override;
    void LateUpdate() override;
    void Describe(Describer& d) override;
};

}  // namespace engine
