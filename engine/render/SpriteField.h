#pragma once
// Sprite fields in content: "atlases/world1#grass_top" (an atlas's content path, ".json" optional, and a
// region name) or the content path of a whole image ("art/water.png"); null for none.
#include "engine/reflect/FieldTraits.h"
#include "engine/render/Sprite.h"

namespace engine {

template <> struct FieldTraits<const Sprite*> {
    static const char* Name() { return "sprite"; }
    static void Read(const nlohmann::json& j, const Sprite*& v, ReadContext& c);
    /// The reference the sprite was read from; null for sprites made in code.
    static nlohmann::json Write(const Sprite* const& v);
};

}  // namespace engine
