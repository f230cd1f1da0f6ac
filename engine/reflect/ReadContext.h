#pragma once
// What a field reader needs while content is loaded: where it is (file and JSON path, for messages),
// which object it fills, and the references to resolve once the whole tree exists.
#include "engine/scene/Object.h"

#include <nlohmann/json.hpp>

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Runtime;
class SceneObject;
class Scene;
struct Template;

/// A fault in content: the message names the file and the JSON path.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ReadContext {
public:
    ReadContext(Runtime& runtime_, Scene& scene_, std::string file_)
        : runtime(runtime_), scene(scene_), file(std::move(file_)) {}

    Runtime& runtime;
    Scene& scene;
    std::string file;
    std::string path;           ///< JSON pointer of the value being read
    SceneObject* self = nullptr;  ///< the object whose component is being read
    SceneObject* root = nullptr;  ///< root of the tree written in this file (a template copy)
    Component* fieldOwner = nullptr;  ///< the component whose field is being read
    const char* fieldName = nullptr;  ///< that field's described name
    std::string fieldPath;            ///< JSON pointer of that field's value

    [[noreturn]] void Fail(std::string_view message) const;
    [[noreturn]] void FailAt(const std::string& at, std::string_view message) const;
    /// Throws unless `value` has this JSON type; `expected` is for the message ("an integer").
    void Expect(const nlohmann::json& value, bool ok, const char* expected) const;

    /// Reading references is two steps. While the tree is read, each reference is recorded as (component,
    /// field, place inside the field, object path); reading a field again (an instance's override of its
    /// template) drops what the earlier read recorded for it. Once the whole tree exists,
    /// ResolveReferences finds each field by name on its live component and fills it, so no record
    /// holds an address into a field's storage.
    void BeginField(Component& owner, const char* name);
    /// Records a reference to `objectPath` at the current JSON path of the field being read.
    void RecordReference(std::string objectPath);
    void ResolveReferences();

    /// An object by path: relative to the root of this file's tree first ("." is that root), then from
    /// the scene's root objects; a leading "/" means the scene only. Null when none.
    SceneObject* ResolvePath(std::string_view objectPath) const;

    /// Pushes a JSON path segment for the life of the returned guard (cut off again at the end, so a
    /// deep tree costs no copy of the whole path per level).
    class Scope {
    public:
        Scope(ReadContext& c, const std::string& segment) : context(c), savedLength(c.path.size()) {
            c.path += '/';
            c.path += segment;
        }
        ~Scope() { context.path.resize(savedLength); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& context;
        size_t savedLength;
    };

    int nesting = 0;  ///< how many objects the node being read lies within

private:
    struct PendingReference {
        std::string element;  ///< JSON pointer inside the field's value
        std::string target;   ///< object path
        std::string file, at;
        Ref<SceneObject> root;
    };
    struct PendingField {
        Ref<Component> owner;
        std::string field;
        std::vector<PendingReference> references;
    };
    std::vector<PendingField> pending;  ///< in reading order
    std::map<std::pair<uint64_t, std::string>, size_t> pendingIndex;  ///< (component serial, field) → pending
};

std::string JsonTypeName(const nlohmann::json& value);

}  // namespace engine
