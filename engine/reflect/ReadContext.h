#pragma once
// What a field reader needs while content is loaded: where it is (file and JSON path, for messages),
// which object it fills, how to resolve references once the whole tree exists.
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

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

    [[noreturn]] void Fail(std::string_view message) const;
    [[noreturn]] void FailAt(const std::string& at, std::string_view message) const;
    /// Throws unless `value` has this JSON type; `expected` is for the message ("an integer").
    void Expect(const nlohmann::json& value, bool ok, const char* expected) const;

    /// Runs after every object of the tree was built (references to objects and components).
    void Defer(std::function<void()> resolve) { deferred.push_back(std::move(resolve)); }
    void RunDeferred();

    /// An object by path: relative to the root of this file's tree first ("." is that root), then from
    /// the scene's root objects; a leading "/" means the scene only. Null when none.
    SceneObject* ResolvePath(std::string_view objectPath) const;

    /// Pushes a JSON path segment for the life of the returned guard.
    class Scope {
    public:
        Scope(ReadContext& c, const std::string& segment) : context(c), saved(c.path) { c.path += "/" + segment; }
        ~Scope() { context.path = saved; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& context;
        std::string saved;
    };

private:
    std::vector<std::function<void()>> deferred;
};

std::string JsonTypeName(const nlohmann::json& value);

}  // namespace engine
