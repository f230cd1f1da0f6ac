/*
 * Turns a clip name in JSON into a pointer from the runtime's audio library. JSON null gives no
 * clip, and an unknown name is reported as a failure.
 */
#include "engine/audio/AudioClipField.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

#include <nlohmann/json.hpp>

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
    const std::string name = j.get<std::string>();
    // Find is called only for names the library contains.
    v = library->Contains(name) ? library->Find(name) : nullptr;
    if (!v) c.Fail("unknown sound clip \"" + Log::Escape(name, 80) + "\"");
}

}  // namespace engine
