/*
 * Places a score label on the interface canvas and animates it. A world position goes through
 * ScreenPointOf to pixels, then PlaceAt turns those into the parent's layout units and moves the
 * label clear of its siblings. Start takes the resulting height as the foot of the rise, so
 * placing has to come before it.
 */
#include "game/level/FloatingText.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace game {

void FloatingText::SetText(const std::string& t, Color c) {
    color = c;
    text = t;
    if (floatingText) {
        floatingText->color = c;
        floatingText->text = t;
    }
}

Vector2 FloatingText::ScreenPointOf(Scene& scene, Vector2 world) {
    engine::Camera* camera = engine::Camera::Main(scene);
    if (!camera) return world;
    Vector3 p = camera->WorldToScreenPoint(Vector3(world.x, world.y, 0));
    return {p.x, p.y};
}

void FloatingText::PlaceAt(Vector2 screenPoint) {
    auto* rect = GameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    Transform* parent = GetTransform().Parent();
    engine::UiFrame frame;
    if (parent) {
        frame = engine::FrameOf(parent->Owner());
    } else {
        Vector2 screen = engine::Canvas::ScreenSizeOf(GetScene().GetRuntime());
        frame.rect = {0, 0, screen.x, screen.y};
        frame.screenHeight = screen.y;
    }
    // Screen pixels (y down) to canvas units (y up), then into the parent's layout space.
    float scale = frame.canvasScale > 0 ? frame.canvasScale : 1;
    // With a canvas scale of 2 and a screen 1080 high, the pixel (400, 300) becomes (200, 390):
    // both axes are divided by the scale and y is flipped.
    Vector2 canvas{screenPoint.x / scale, (frame.screenHeight - screenPoint.y) / scale};
    Vector2 layout{(canvas.x - frame.origin.x) / (frame.scale.x != 0 ? frame.scale.x : 1),
                   (canvas.y - frame.origin.y) / (frame.scale.y != 0 ? frame.scale.y : 1)};
    rect->anchorMin = rect->anchorMax = {0, 0};
    // Both anchors sit on the parent's lower-left corner, so the position is counted from that
    // corner and not from the layout origin.
    rect->anchoredPosition = {layout.x - frame.rect.x, layout.y - frame.rect.y};
    MoveClearOfOthers(*rect);
}

void FloatingText::MoveClearOfOthers(engine::RectTransform& rect) {
    Transform* parent = GetTransform().Parent();
    float line = rect.sizeDelta.y * lineSpacing;
    if (!parent || line <= 0) return;
    // Each pass lifts this text above any other it overlaps; the others only ever sit where they were put
    // (or higher, rising), so a few passes settle it.
    for (int pass = 0; pass < 32; ++pass) {
        // With a height of 20 and spacing of 0.8 a line is 16. A text at y 105 over one at y 100
        // goes to 116; the gap is then no longer below 16, so that pair is settled. The lift may
        // cause an overlap with another sibling, hence the further passes, capped at 32.
        bool moved = false;
        for (Transform* child : parent->Children()) {
            SceneObject& other = child->Owner();
            if (&other == &GameObject() || !other.GetComponent<FloatingText>()) continue;
            auto* r = other.GetComponent<engine::RectTransform>();
            // Positions can only be compared when they are measured from the same anchor.
            if (!r || r->anchorMin != rect.anchorMin) continue;
            Vector2 d = rect.anchoredPosition - r->anchoredPosition;
            if (std::fabs(d.x) < rect.sizeDelta.x / 2 && std::fabs(d.y) < line) {
                rect.anchoredPosition.y = r->anchoredPosition.y + line;
                moved = true;
            }
        }
        if (!moved) return;
    }
}

void FloatingText::Start() {
    // Without a positive duration the text neither rises nor fades.
    if (riseTime <= 0) return;
    if (auto* rect = GameObject().GetComponent<engine::RectTransform>(); rect && riseDistance != 0) {
        // The tween callbacks hold handles, so a component destroyed in the meantime is skipped
        // instead of written to.
        engine::Ref<engine::RectTransform> r(rect);
        float from = rect->anchoredPosition.y;
        engine::Tween::Value(GameObject(), from, from + riseDistance, riseTime, [r](float y) {
            if (r) r->anchoredPosition.y = y;
        });
    }
    if (floatingText) {
        engine::Ref<engine::Text> label(floatingText);
        engine::Tween::Fade(
            GameObject(), [label] { return label ? label->color : Color::Clear(); },
            [label](Color c) {
                if (label) label->color = c;
            },
            0, riseTime);
    }
}

void FloatingText::Describe(Describer& d) {
    d.Field("floatingText", floatingText)
        .Field("riseDistance", riseDistance)
        .Field("riseTime", riseTime)
        .Field("lineSpacing", lineSpacing);
}

}  // namespace game
