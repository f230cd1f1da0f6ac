/*
 * Works out which world rectangle a repeating picture covers for a given camera and hands it to
 * the renderer as one tiled draw, with up to two plain fills. Anchor feeds Area and Area feeds
 * FilledArea; WorldBounds and Draw share FilledArea, so the bounds include the fills. Nothing
 * derived from the view is stored between calls; Update only advances the offset.
 */
#include "engine/render/RepeatingTexture.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteField.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Uses floor rather than truncation, so negative values also land in 0..1: -0.25 becomes 0.75.
float Wrap(float v) { return v - std::floor(v); }

}  // namespace

Vector2 RepeatingTexture::RepeatSize() const {
    Vector2 own = texture ? texture->WorldSize() : Vector2{1, 1};
    return {tileSize.x > 0 ? tileSize.x : own.x, tileSize.y > 0 ? tileSize.y : own.y};
}

Vector2 RepeatingTexture::Anchor(const Camera2D& view) const {
    // With the object at x 10, the view at x 100 and parallax 0.5, the anchor is 10 + 100 * 0.5 =
    // 60.
    Vector2 p = GetTransform().Position().XY();
    return {p.x + view.position.x * (1 - parallax.x), p.y + view.position.y * (1 - parallax.y)};
}

Rect RepeatingTexture::Area(const Camera2D& view) const {
    Vector2 anchor = Anchor(view);
    Rect shown = view.ViewRect();
    // An endless axis reaches a little past the view so rounding to pixels never leaves an edge bare.
    float margin = 1;
    Rect r;
    if (size.x > 0) r.x = anchor.x - size.x / 2, r.width = size.x;
    else r.x = shown.x - margin, r.width = shown.width + 2 * margin;
    if (size.y > 0) r.y = anchor.y - size.y / 2, r.height = size.y;
    else r.y = shown.y - margin, r.height = shown.height + 2 * margin;
    return r;
}

Rect RepeatingTexture::FilledArea(const Camera2D& view) const {
    Rect r = Area(view);
    // An axis without a size already spans the view, which leaves nothing to fill.
    if (size.y <= 0) return r;
    Rect shown = view.ViewRect();
    float margin = 1;
    // World y points up, so r.y is the lower edge. For a strip from 0 to 10 and a view starting at
    // -20, fillBelow moves bottom to -21; min keeps the strip's own edge when that already lies
    // below the view.
    float bottom = r.y, top = r.y + r.height;
    if (fillBelow.a > 0) bottom = std::min(bottom, shown.y - margin);
    if (fillAbove.a > 0) top = std::max(top, shown.y + shown.height + margin);
    return {r.x, bottom, r.width, top - bottom};
}

void RepeatingTexture::Update() {
    float dt = Time().deltaTime;
    // Wrapping keeps the offset small, so a long run loses no float precision. An axis that does
    // not scroll keeps the offset it was given, even outside 0..1.
    if (scrollSpeed.x != 0) offset.x = Wrap(offset.x + scrollSpeed.x * dt);
    if (scrollSpeed.y != 0) offset.y = Wrap(offset.y + scrollSpeed.y * dt);
}

bool RepeatingTexture::WorldBounds(const Camera2D& view, Rect& out) const {
    if (!texture) return false;
    out = FilledArea(view);
    return out.width > 0 && out.height > 0;
}

void RepeatingTexture::Draw(Renderer& renderer, const Camera2D& view) {
    // A transparent color skips the fills as well as the pattern.
    if (!texture || color.a <= 0) return;
    Vector2 repeat = RepeatSize();
    // The repeat is a divisor below, and a sprite with an empty rect would make it zero.
    if (repeat.x <= 0 || repeat.y <= 0) return;
    Rect area = Area(view);
    Rect filled = FilledArea(view);
    // The fills share the strip's screen edges so no seam of a pixel opens between them.
    Rect strip = view.WorldRectToScreen(area);
    if (fillBelow.a > 0 && filled.y < area.y) {
        Rect below = view.WorldRectToScreen({filled.x, filled.y, filled.width, area.y - filled.y});
        renderer.FillRect({below.x, strip.y + strip.height, below.width, below.y + below.height - (strip.y + strip.height)},
                          fillBelow);
    }
    float filledTop = filled.y + filled.height, areaTop = area.y + area.height;
    if (fillAbove.a > 0 && filledTop > areaTop) {
        Rect above = view.WorldRectToScreen({filled.x, areaTop, filled.width, filledTop - areaTop});
        renderer.FillRect({above.x, above.y, above.width, strip.y - above.y}, fillAbove);
    }
    Vector2 anchor = Anchor(view);
    // Lower-left corner of one repeat, chosen per axis: the area's corner where there is a size,
    // half a repeat before the anchor where there is none.
    Vector2 patternOrigin{size.x > 0 ? area.x : anchor.x - repeat.x / 2, size.y > 0 ? area.y : anchor.y - repeat.y / 2};
    // The renderer samples from the area's top-left with its offset in repeats, y down in the texture.
    float u = (area.x - patternOrigin.x) / repeat.x + offset.x;
    // Measured from the top edge because the texture's y runs down. A strip 40 high with a repeat
    // of 16 gives -40 / 16 = -2.5, wrapped to 0.5: the top starts halfway down the texture and the
    // lower edge ends on a whole repeat. Subtracting the offset makes a growing offset.y move the
    // picture down.
    float v = (patternOrigin.y - (area.y + area.height)) / repeat.y - offset.y;
    float ppu = view.PixelsPerUnit();
    renderer.DrawTiled(texture->texture, texture->rect, strip, {Wrap(u), Wrap(v)},
                       {repeat.x * ppu, repeat.y * ppu}, color);
}

void RepeatingTexture::Describe(Describer& d) {
    d.Field("texture", texture).Field("size", size).Field("tileSize", tileSize).Field("offset", offset);
    d.Field("scrollSpeed", scrollSpeed).Field("parallax", parallax).Field("color", color);
    d.Field("fillAbove", fillAbove).Field("fillBelow", fillBelow);
    DescribeSorting(d);
}

}  // namespace engine
