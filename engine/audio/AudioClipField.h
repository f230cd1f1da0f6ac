#pragma once
// Sound clip fields in content name a clip of the runtime's audio library: "coin", "jump".
#include "engine/audio/AudioClip.h"
#include "engine/reflect/FieldTraits.h"

namespace engine {

template <> struct FieldTraits<const AudioClip*> {
    static const char* Name() { return "sound clip"; }
    /// Without a library (tests, tools) every clip reads as none.
    static void Read(const nlohmann::json& j, const AudioClip*& v, ReadContext& c);
};

}  // namespace engine
