#pragma once
// A horizontal slider from minValue (left) to maxValue (right). The fill element's right anchor and the
// handle's anchors follow the value, so a nine-slice fill stretches cleanly. A pointer pressed on it drags
// the value across the slide area (the handle's parent, else the fill's parent, else the slider itself).
// Not interactable, it only shows its value (loading bars). `value` written directly shows from the next
// LateUpdate or draw; SetValue shows at once and reports onValueChanged.
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent onValueChanged;

    /// Sets the value clamped to the range; onValueChanged when it changed.
    void SetValue(float v);
    /// The value as 0..1 across the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    bool IsDragged() const { return draggedBy >= 0; }

    bool PointerPress(int pointerId, Vector2 screenPoint) override;
    void PointerDrag(int pointerId, Vector2 screenPoint) override;
    void PointerRelease(int pointerId, Vector2 screenPoint) override;
    void PointerCancel(int pointerId) override;
    void PointerForget() override { draggedBy = -1; }
    void Refresh() override { PlaceFillAndHandle(); }
    void LateUpdate() override { PlaceFillAndHandle(); }
    void Describe(Describer& d) override;

private:
    float Clamped(float v) const;
    void PlaceFillAndHandle();
    void DragTo(Vector2 screenPoint);
    int draggedBy = -1;
};

}  // namespace engine
