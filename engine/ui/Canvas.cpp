/*
 * Fits a canvas to the screen with one scale, worked out from the screen size and the reference
 * resolution; the canvas size, root frame and point conversion all divide by it. Nothing is
 * cached, so a new screen size or match value counts from the next call.
 */
#include "engine/ui/Canvas.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InterfaceSystem.h"

#include <cmath>

namespace engine {

Vector2 Canvas::ScreenSizeOf(const Runtime& runtime) {
    return runtime.renderer ? runtime.renderer->ScreenSize() : Vector2{1280, 720};
}

float Canvas::ScaleFor(Vector2 screen, Vector2 reference, float matchValue) {
    // Written as a negated test so that NaN also gives 1; it keeps zero and negative ratios out of
    // log2.
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1;
    float t = math::Clamp01(matchValue);
    // Blending logarithms makes halving and doubling cancel out: 640×1440 against 1280×720 gives
    // ratios 0.5 and 2, logs -1 and 1, so match 0.5 gives scale 1.
    float logWidth = std::log2(screen.x / reference.x), logHeight = std::log2(screen.y / reference.y);
    return std::exp2(math::Lerp(logWidth, logHeight, t));
}

float Canvas::ScaleFactor() const { return ScaleFor(ScreenSizeOf(GetRuntime()), referenceResolution, match); }

Vector2 Canvas::CanvasSize() const {
    Vector2 screen = ScreenSizeOf(GetRuntime());
    float s = ScaleFor(screen, referenceResolution, match);
    return {screen.x / s, screen.y / s};
}

UiFrame Canvas::RootFrame() const {
    Vector2 screen = ScreenSizeOf(GetRuntime());
    UiFrame f;
    f.canvasScale = ScaleFor(screen, referenceResolution, match);
    f.screenHeight = screen.y;
    f.rect = {0, 0, screen.x / f.canvasScale, screen.y / f.canvasScale};
    return f;
}

Vector2 Canvas::ScreenToCanvas(Vector2 p) const {
    Vector2 screen = ScreenSizeOf(GetRuntime());
    float s = ScaleFor(screen, referenceResolution, match);
    // Flips y: at scale 1.5 on a 1080 pixel high screen, y 0 becomes 720, the top of the canvas.
    return {p.x / s, (screen.y - p.y) / s};
}

void Canvas::OnEnable() { GetScene().GetSystem<InterfaceSystem>().Add(*this); }

// A canvas kept across a scene change is enabled once; it joins the new scene's system here.
void Canvas::LateUpdate() { GetScene().GetSystem<InterfaceSystem>().Add(*this); }

void Canvas::Describe(Describer& d) {
    d.Field("referenceResolution", referenceResolution).Field("match", match).Field("sortingOrder", sortingOrder);
}

}  // namespace engine
