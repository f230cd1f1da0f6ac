/*
 * Turns sprite pointers into JSON strings and back: reading resolves the string through the
 * runtime's asset library, and writing gives the text stored on the sprite, so the pointer itself
 * is not serialised.
 */
#include "engine/render/SpriteField.h"

#include "engine/render/AssetLibrary.h"
#include "engine/scene/Runtime.h"

namespace engine {

void FieldTraits<const Sprite*>::Read(const nlohmann::json& j, const Sprite*& v, ReadContext& c) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    c.Expect(j, j.is_string(), "a sprite (\"atlas#region\" or an image path)");
    auto sprite = AssetLibrary::Of(c.runtime).Resolve(j.get_ref<const std::string&>());
    if (!sprite) c.Fail(sprite.Error());
    v = sprite.Value();
}

nlohmann::json FieldTraits<const Sprite*>::Write(const Sprite* const& v) {
    if (!v) return nullptr;
    return v->reference.empty() ? nlohmann::json(v->name) : nlohmann::json(v->reference);
}

}  // namespace engine
