/*
 * Reads animator controllers through the content library and keeps each outcome, good or bad,
 * under the file's resolved path. Load fills an entry on the first request and answers from it
 * afterwards, while Add writes one straight from a document. Callers share ownership of a
 * controller, so one in use survives its entry being replaced or cleared.
 */
#include "engine/anim/AnimationLibrary.h"

#include "engine/anim/AnimatorControllerReader.h"
#include "engine/scene/Content.h"
#include "engine/scene/Runtime.h"

#include <nlohmann/json.hpp>

namespace engine {

AnimationLibrary& AnimationLibrary::Of(Runtime& runtime) { return runtime.Ctx().Get<AnimationLibrary>(); }

Result<std::shared_ptr<const AnimatorController>> AnimationLibrary::Load(const ContentLibrary& content,
                                                                         std::string_view path) {
    auto full = content.Resolve(path);
    if (!full) return Failure{full.Error()};
    auto it = entries.find(full.Value());
    if (it == entries.end()) {
        Entry entry;
        // Counted before the read, so a file that fails counts too.
        ++filesRead;
        auto document = content.ReadJson(path);
        if (!document) {
            entry.error = document.Error();
        } else if (auto read = ReadAnimatorController(document.Value(), std::string(path))) {
            entry.controller = read.Value();
        } else {
            entry.error = read.Error();
        }
        it = entries.emplace(full.Value(), std::move(entry)).first;
    }
    if (!it->second.controller) return Failure{it->second.error};
    return it->second.controller;
}

Result<std::shared_ptr<const AnimatorController>> AnimationLibrary::Add(const ContentLibrary& content,
                                                                        std::string_view path,
                                                                        const nlohmann::json& document) {
    auto full = content.Resolve(path);
    if (!full) return Failure{full.Error()};
    auto read = ReadAnimatorController(document, std::string(path));
    Entry entry;
    if (read) entry.controller = read.Value();
    else entry.error = read.Error();
    // A document with a fault also replaces a good entry, and later loads return its error.
    // Animators already holding the old controller keep it.
    entries[full.Value()] = std::move(entry);
    return read;
}

}  // namespace engine
