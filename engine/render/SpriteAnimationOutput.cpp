/*
 * Forwards sprite lookups to the asset library of its runtime and writes frames and alpha straight
 * into an object's SpriteRenderer. An object without that component is left as it is.
 */
#include "engine/render/SpriteAnimationOutput.h"

#include "engine/render/AssetLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

namespace engine {

const Sprite* SpriteAnimationOutput::FindSprite(std::string_view atlas, std::string_view region) {
    return AssetLibrary::Of(runtime).FindSprite(atlas, region);
}

void SpriteAnimationOutput::ShowSprite(SceneObject& object, const Sprite* sprite) {
    if (auto* r = object.GetComponent<SpriteRenderer>()) r->sprite = sprite;
}

void SpriteAnimationOutput::ShowAlpha(SceneObject& object, float alpha) {
    // Writes alpha alone, so the red, green and blue set on the renderer stay.
    if (auto* r = object.GetComponent<SpriteRenderer>()) r->color.a = alpha;
}

}  // namespace engine
