/*
 * Changes the look of the winning sector's own text, so PlayWin saves the font, colour and size
 * that Cancel puts back.
 */
#include "game/rewards/WinText.h"

#include "engine/reflect/FieldTraits.h"
#include "game/rewards/Sector.h"
#include "game/rewards/SimpleTween.h"
#include "game/rewards/TextMesh.h"

#include <cmath>

namespace game {

void WinText::PlayWin() {
    text = WinSector() ? WinSector()->Text : nullptr;
    if (!text) return;
    sourceFont = text->font;
    sourceMaterial = text->color;
    sourceSize = text->fontSize;
    if (!winFont.empty()) text->font = winFont;
    text->color = winFontMaterial;
    text->fontSize = sourceSize * mesh;
    // The text's alpha pulses; the tween belongs to this display, so it ends with it.
    Color base = winFontMaterial;
    TextMesh* t = text;
    // The value runs from 0 to 2π, so (cos + 1) / 2 goes from 1 to 0 at π and back to 1, and the
    // cycles join without a jump.
    SimpleTween::Value(GameObject(), 0, 6.2831853f, 1)
        .SetCycled()
        .SetOnUpdate([t, base](float v) { t->color = {base.r, base.g, base.b, base.a * (std::cos(v) + 1) / 2}; });
}

void WinText::Cancel() {
    // The tween stops first; otherwise it could overwrite the restored colour.
    SimpleTween::Cancel(GameObject(), false);
    if (!text) return;
    text->font = sourceFont;
    text->color = sourceMaterial;
    text->fontSize = sourceSize;
    text = nullptr;
}

void WinText::Describe(Describer& d) { d.Field("winFont", winFont).Field("winFontMaterial", winFontMaterial).Field("mesh", mesh); }

}  // namespace game
