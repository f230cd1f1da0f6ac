/*
 * Loads interface events from JSON in two steps. Read checks the list and stores each binding's
 * path and method name; Resolve then receives the object found for one binding and stores it. The
 * index in the list links the two steps, so bindings must keep the order they have in the JSON.
 */
#include "engine/ui/UiEventField.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

namespace engine {

namespace {

// Has each component list its methods through Describe, so a method counts only under the name it
// is described with.
bool DescribesMethod(const SceneObject& object, const std::string& method) {
    for (const auto& component : object.Components()) {
        NameLister names;
        component->Describe(names);
        for (const std::string& m : names.methods)
            if (m == method) return true;
    }
    return false;
}

const std::string& ReadName(const nlohmann::json& binding, const char* key, ReadContext& c) {
    auto it = binding.find(key);
    if (it == binding.end()) c.Fail(std::string("a binding needs \"") + key + "\"");
    ReadContext::Scope scope(c, key);
    c.Expect(*it, it->is_string(), "a string");
    const std::string& s = it->get_ref<const std::string&>();
    if (s.empty() || s.size() > FieldTraits<UiEvent>::kMaxNameLength) c.Fail("empty or too long");
    return s;
}

}  // namespace

void FieldTraits<UiEvent>::Read(const nlohmann::json& j, UiEvent& v, ReadContext& c) {
    // Cleared first, so null leaves the event without bindings; listeners added in code stay.
    v.bindings.clear();
    if (j.is_null()) return;
    c.Expect(j, j.is_array(), "a list of bindings ({\"object\": path, \"method\": name})");
    if (j.size() > kMaxBindings) c.Fail("too many bindings (at most " + std::to_string(kMaxBindings) + ")");
    v.bindings.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        ReadContext::Scope scope(c, std::to_string(i));
        const nlohmann::json& b = j[i];
        c.Expect(b, b.is_object(), "a binding ({\"object\": path, \"method\": name})");
        // Checked before the required names, so a misspelt key is reported as unknown and not as
        // missing.
        for (auto it = b.begin(); it != b.end(); ++it)
            if (it.key() != "object" && it.key() != "method")
                c.Fail("unknown key \"" + Log::Escape(it.key()) + "\" in a binding (valid: object, method)");
        MethodBinding& binding = v.bindings[i];
        binding.objectPath = ReadName(b, "object", c);
        binding.method = ReadName(b, "method", c);
        ReadContext::Scope objectScope(c, "object");
        detail::ReadObjectPath(b["object"], c);
    }
}

void FieldTraits<UiEvent>::Resolve(UiEvent& v, std::string_view element, SceneObject* o, ReadContext& c,
                                   const std::string& at) {
    size_t i = 0;
    std::string_view rest;
    // Accepts only an index inside the list followed by /object; the second binding has index 1.
    if (!detail::SplitIndex(element, i, rest) || i >= v.bindings.size() || rest != "/object")
        c.FailAt(at, "the event no longer has this binding");
    MethodBinding& binding = v.bindings[i];
    binding.object = o;
    // The binding is kept even so, and Invoke tries the method again at each call.
    if (!DescribesMethod(*o, binding.method))
        Log::Warning("{}: {}: object \"{}\" has no method \"{}\"", c.file, at, Log::Escape(o->Path()),
                     Log::Escape(binding.method));
}

}  // namespace engine
