/*
 * Keeps a slider's value inside its range and turns pointer positions into values. A press claims
 * the slider for one pointer id, drags from that id go through DragTo to SetValue, and a release
 * applies the last position before the claim ends.
 */
#include "engine/ui/Slider.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventField.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Clamped(float v) const {
    // The bounds are sorted so that a reversed range works: with minValue 10 and maxValue 0, a
    // value of 12 becomes 10. NaN or infinity gives the lower bound.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    return std::isfinite(v) ? math::Clamp(v, lo, hi) : lo;
}

float Slider::NormalizedValue() const {
    float range = maxValue - minValue;
    // An empty range would divide by zero, so it counts as 0.
    if (std::fabs(range) < 1e-9f) return 0;
    return math::Clamp01((Clamped(value) - minValue) / range);
}

void Slider::SetNormalizedValue(float t) { SetValue(math::Lerp(minValue, maxValue, math::Clamp01(t))); }

void Slider::SetValue(float v) {
    v = Clamped(v);
    bool changed = v != value;
    value = v;
    PlaceFillAndHandle();
    // Comes last, so a listener sees the new value and the moved elements.
    if (changed) onValueChanged.Invoke(GetScene());
}

void Slider::PlaceFillAndHandle() {
    float t = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin.x = 0;
        fill->anchorMax.x = t;
    }
    if (RectTransform* handle = handleRect.Get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

void Slider::DragTo(Vector2 p) {
    const SceneObject* area = &GameObject();
    // A parent is measured, not the handle or fill itself: those follow the value and would shift
    // the measure during the drag.
    if (RectTransform* handle = handleRect.Get(); handle && handle->GetTransform().Parent())
        area = &handle->GetTransform().Parent()->Owner();
    else if (RectTransform* fill = fillRect.Get(); fill && fill->GetTransform().Parent())
        area = &fill->GetTransform().Parent()->Owner();
    Rect r = FrameOf(*area).ScreenRect();
    if (r.width <= 0) return;
    SetNormalizedValue((p.x - r.x) / r.width);
}

bool Slider::PointerPress(int pointerId, Vector2 p) {
    if (draggedBy >= 0) return false;
    draggedBy = pointerId;
    DragTo(p);
    return true;
}

void Slider::PointerDrag(int pointerId, Vector2 p) {
    if (pointerId == draggedBy) DragTo(p);
}

void Slider::PointerRelease(int pointerId, Vector2 p) {
    if (pointerId != draggedBy) return;
    DragTo(p);
    draggedBy = -1;
}

void Slider::PointerCancel(int pointerId) {
    if (pointerId == draggedBy) draggedBy = -1;
}

void Slider::Describe(Describer& d) {
    d.Field("interactable", interactable)
        .Field("minValue", minValue)
        .Field("maxValue", maxValue)
        .Field("value", value)
        .Field("fillRect", fillRect)
        .Field("handleRect", handleRect)
        .Field("onValueChanged", onValueChanged);
}

}  // namespace engine
