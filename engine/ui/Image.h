#pragma once
// An interface image: a sprite stretched over the element's rectangle, tinted by its colour (alpha
// included), or a plain colour fill without a sprite. With a border it is drawn as nine slices: the
// corners keep their size (borderScale reference pixels per sprite pixel), so rounded panels and buttons
// stretch to any size. fillAmount keeps the left part (loading and health bars); preserveAspect fits an
// unsliced sprite inside the rectangle, centred.
#include "engine/ui/Graphic.h"
#include "engine/ui/NineSlice.h"

namespace engine {

struct Sprite;

class Image : public Graphic {
public:
    const Sprite* sprite = nullptr;
    SliceBorder border;
    float borderScale = 1;
    bool preserveAspect = false;
    float fillAmount = 1;

    /// Drawn instead of `sprite` while set (a button's pressed sprite); not a content field.
    const Sprite* overrideSprite = nullptr;
    const Sprite* ActiveSprite() const { return overrideSprite ? overrideSprite : sprite; }

    void Draw(Renderer& renderer, const UiFrame& frame) override;
    void Describe(Describer& d) override;
};

}  // namespace engine
