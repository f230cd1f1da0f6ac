#include "engine/reflect/ReadContext.h"

#include "engine/scene/Scene.h"

#include <nlohmann/json.hpp>

namespace engine {

std::string JsonTypeName(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "an integer";
        case nlohmann::json::value_t::number_float: return "a number";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::object: return "an object";
        default: return "a value";
    }
}

void ReadContext::Fail(std::string_view message) const { FailAt(path, message); }

void ReadContext::FailAt(const std::string& at, std::string_view message) const {
    throw ContentError(file + ": " + (at.empty() ? "/" : at) + ": " + std::string(message));
}

void ReadContext::Expect(const nlohmann::json& value, bool ok, const char* expected) const {
    if (!ok) Fail(std::string("expected ") + expected + ", got " + JsonTypeName(value));
}

void ReadContext::RunDeferred() {
    // Resolving may not add more, but be safe against it.
    for (size_t i = 0; i < deferred.size(); ++i) deferred[i]();
    deferred.clear();
}

SceneObject* ReadContext::ResolvePath(std::string_view objectPath) const {
    if (objectPath.empty()) return nullptr;
    if (objectPath.front() == '/') return scene.Find(objectPath);
    if (root) {
        if (objectPath == ".") return root;
        if (SceneObject* o = root->Find(objectPath)) return o;
    }
    return scene.Find(objectPath);
}

}  // namespace engine
