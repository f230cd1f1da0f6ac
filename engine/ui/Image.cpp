/*
 * Draws an interface image as a plain fill, a single stretched sprite or nine slices. Nothing is
 * drawn when the tint is fully transparent, the fill is zero or the rectangle is empty. The sliced
 * path ignores preserveAspect.
 */
#include "engine/ui/Image.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteField.h"
#include "engine/ui/SliceBorderField.h"

#include <algorithm>

namespace engine {

namespace {

// The smaller ratio wins, so the whole source fits: 50x50 in a 200x100 rectangle at x 0 scales by
// 2 to 100x100 and starts at x 50.
Rect FitAspect(const Rect& dst, const Rect& src) {
    if (src.width <= 0 || src.height <= 0 || dst.width <= 0 || dst.height <= 0) return dst;
    float s = std::min(dst.width / src.width, dst.height / src.height);
    float w = src.width * s, h = src.height * s;
    return {dst.x + (dst.width - w) / 2, dst.y + (dst.height - h) / 2, w, h};
}

}  // namespace

void Image::Draw(Renderer& renderer, const UiFrame& frame) {
    Color tint = DrawColor();
    float fill = math::Clamp01(fillAmount);
    if (tint.a <= 0 || fill <= 0) return;
    Rect dst = frame.ScreenRect();
    if (dst.width <= 0 || dst.height <= 0) return;
    const Sprite* s = ActiveSprite();
    if (!s) {
        dst.width *= fill;
        renderer.FillRect(dst, tint);
        return;
    }
    if (border.IsZero()) {
        SlicePiece piece{s->rect, preserveAspect ? FitAspect(dst, s->rect) : dst};
        // The fill is measured on the fitted rectangle, not on the element's.
        if (ClipRight(piece, piece.dst.x + piece.dst.width * fill))
            renderer.DrawTexture(s->texture, piece.src, piece.dst, 0, {0.5f, 0.5f}, false, false, tint);
        return;
    }
    SlicePiece pieces[9];
    Vector2 scale = frame.PixelScale() * std::max(0.0f, borderScale);
    int n = SliceNine(s->rect, border, dst, scale, pieces);
    // One limit serves all pieces: at x 100, width 200 and fill 0.25 it is 150, so pieces beyond
    // are dropped and those across it cut.
    float limit = dst.x + dst.width * fill;
    for (int i = 0; i < n; ++i)
        if (ClipRight(pieces[i], limit))
            renderer.DrawTexture(s->texture, pieces[i].src, pieces[i].dst, 0, {0.5f, 0.5f}, false, false, tint);
}

void Image::Describe(Describer& d) {
    d.Field("sprite", sprite)
        .Field("color", color)
        .Field("border", border)
        .Field("borderScale", borderScale)
        .Field("preserveAspect", preserveAspect)
        .Field("fillAmount", fillAmount)
        .Field("raycastTarget", raycastTarget);
}

}  // namespace engine
