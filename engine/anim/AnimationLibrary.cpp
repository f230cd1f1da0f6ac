#include "engine/anim/AnimationLibrary.h"

#include "engine/anim/AnimatorControllerReader.h"
#include "engine/scene/Content.h"
#include "engine/scene/Runtime.h"

#include <nlohmann/json.hpp>

namespace engine {

AnimationLibrary& AnimationLibrary::Of(Runtime& runtime) { return runtime.Ctx().Get<AnimationLibrary>(); }

std::shared_ptr<const AnimatorController> AnimationLibrary::Load(const ContentLibrary& content, std::string_view path,
                                                                 std::string& error) {
    auto full = content.Resolve(path, error);
    if (!full) return nullptr;
    auto it = entries.find(*full);
    if (it == entries.end()) {
        Entry entry;
        nlohmann::json document;
        ++filesRead;
        if (content.ReadJson(path, document, entry.error))
            entry.controller = ReadAnimatorController(document, std::string(path), entry.error);
        it = entries.emplace(*full, std::move(entry)).first;
    }
    if (!it->second.controller) error = it->second.error;
    return it->second.controller;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Add(const ContentLibrary& content, std::string_view path,
                                                                const nlohmann::json& document, std::string& error) {
    auto full = content.Resolve(path, error);
    if (!full) return nullptr;
    Entry entry;
    entry.controller = ReadAnimatorController(document, std::string(path), entry.error);
    if (!entry.controller) error = entry.error;
    auto controller = entry.controller;
    entries[*full] = std::move(entry);
    return controller;
}

}  // namespace engine
