#pragma once
// Interface events in content: a list of bindings, each {"object": "<object path>", "method": "<name>"}.
// The object path is resolved once the tree is built (inside a template first, then from the scene's
// root objects); a broken path is a content error, a method that no component there describes is a
// warning naming the file and the JSON path.
#include "engine/reflect/FieldTraits.h"
#include "engine/ui/UiEvent.h"

namespace engine {

template <> struct FieldTraits<UiEvent> {
    static constexpr size_t kMaxBindings = 64;
    static constexpr size_t kMaxNameLength = 256;
    static const char* Name() { return "interface event"; }
    static void Read(const nlohmann::json& j, UiEvent& v, ReadContext& c);
    static void Resolve(UiEvent& v, std::string_view element, SceneObject* o, ReadContext& c, const std::string& at);
};

}  // namespace engine
