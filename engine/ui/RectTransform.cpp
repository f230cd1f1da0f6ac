/*
 * Turns anchors, pivot, offset and size into a frame inside the parent's. FrameOf climbs to the
 * nearest canvas, or to a parentless object placed on the full screen, then applies Place level by
 * level on the way back down.
 */
#include "engine/ui/RectTransform.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace engine {

UiFrame RectTransform::Place(const UiFrame& parent) const {
    const Rect& p = parent.rect;
    Vector2 a0{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
    Vector2 a1{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
    Vector2 size{a1.x - a0.x + sizeDelta.x, a1.y - a0.y + sizeDelta.y};
    // With a parent at x 0 of width 800, both anchors and the pivot at 0.5, offset 20 and
    // sizeDelta 100, the pivot lands at 420 and the left edge at 370.
    Vector2 at{a0.x + (a1.x - a0.x) * pivot.x + anchoredPosition.x, a0.y + (a1.y - a0.y) * pivot.y + anchoredPosition.y};
    UiFrame f = parent;
    f.rect = {at.x - size.x * pivot.x, at.y - size.y * pivot.y, size.x, size.y};
    Vector3 s = GetTransform().LocalScale();
    // Scaling about the pivot: layout point q lands at parent-map(at + (q - at) * s).
    f.origin = {parent.origin.x + at.x * (1 - s.x) * parent.scale.x, parent.origin.y + at.y * (1 - s.y) * parent.scale.y};
    // The scale goes into the frame's mapping and not into rect, so children are still laid out in
    // unscaled units and nested scales multiply.
    f.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    return f;
}

UiFrame RectTransform::Frame() const { return FrameOf(GameObject()); }

UiFrame FrameOf(const SceneObject& object) {
    if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->RootFrame();
    UiFrame parent;
    if (const Transform* up = object.GetTransform().Parent()) {
        parent = FrameOf(up->Owner());
    } else {
        Vector2 screen = Canvas::ScreenSizeOf(object.GetScene().GetRuntime());
        parent.rect = {0, 0, screen.x, screen.y};
        parent.screenHeight = screen.y;
    }
    const RectTransform* rt = object.GetComponent<RectTransform>();
    return rt ? rt->Place(parent) : parent;
}

void RectTransform::Describe(Describer& d) {
    d.Field("anchorMin", anchorMin)
        .Field("anchorMax", anchorMax)
        .Field("pivot", pivot)
        .Field("anchoredPosition", anchoredPosition)
        .Field("sizeDelta", sizeDelta);
}

}  // namespace engine
