#pragma once
// The placement of an interface element inside its parent's rectangle, in reference pixels with y up:
//   anchorMin, anchorMax  corners of the anchor box, 0..1 across the parent's rectangle;
//   pivot                 0..1 across the element: the point anchoredPosition places and scaling keeps;
//   anchoredPosition      the pivot's offset from the anchor box's point at `pivot`;
//   sizeDelta             the size beyond the anchor box (the whole size when both anchors are equal).
// The parent is the nearest ancestor with a RectTransform, or the canvas; an object with a Canvas is
// the root and covers the whole screen. The object's local scale (x, y) scales the element and its
// children about the pivot (scale and punch tweens); its local position and rotation are not used.
#include "engine/scene/Component.h"
#include "engine/ui/UiFrame.h"

namespace engine {

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    /// This element placed in `parent` (the parent's frame).
    UiFrame Place(const UiFrame& parent) const;
    /// The frame of this element now, worked out through its parents.
    UiFrame Frame() const;
    /// The rectangle on screen in pixels (x, y its top-left corner), whether or not the object is active.
    Rect ScreenRect() const { return Frame().ScreenRect(); }
    bool Contains(Vector2 screenPoint) const { return ScreenRect().Contains(screenPoint); }
    /// The size in reference pixels (before element scales).
    Vector2 Size() const { Rect r = Frame().rect; return {r.width, r.height}; }

    void Describe(Describer& d) override;
};

/// The frame of any object of an interface tree: its own element's, or its parent's for an object without
/// a RectTransform; the whole screen at scale 1 outside every canvas.
UiFrame FrameOf(const SceneObject& object);

}  // namespace engine
