#include "engine/audio/AudioClipField.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

namespace engine {

void FieldTraits<const AudioClip*>::Read(const nlohmann::json& j, const AudioClip*& v, ReadContext& c) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    c.Expect(j, j.is_string(), "a sound clip name");
    const AudioLibrary* library = c.runtime.audioLibrary;
    if (!library) {
        v = nullptr;
        return;
    }
    v = library->Find(j.get<std::string>());
    if (!v) c.Fail("unknown sound clip \"" + Log::Escape(j.get<std::string>(), 80) + "\"");
}

}  // namespace engine
