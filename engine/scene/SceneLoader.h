#pragma once
// Builds scene objects from JSON trees: scene files, templates and their copies.
//
// A node: {"name", "tag", "layer", "active", "position": [x, y(, z)], "rotation": degrees,
//          "scale": [x, y(, z)], "components": [{"type": "Coin", "enabled": true, <fields>…}],
//          "children": [nodes…]}
// or an instance of a template: {"template": "templates/Coin", <any of name … scale>,
//          "overrides": {"Coin": {<fields>}, "Child/Path/Type": {<fields>}}, "children": [extra nodes…]}
// References to objects are paths: relative to the root of the tree in the same file ("." is that
// root), else from the scene's root objects; "/Path" names the scene only.
#include "engine/core/Math.h"
#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace engine {

class ReadContext;
class Runtime;
class Scene;
class SceneObject;
struct Template;

class SceneLoader {
public:
    /// How deep objects may lie within objects in one tree (children, and children of template copies).
    static constexpr int MaxObjectDepth = 100;

    /// A dormant scene from a scene document, or one message naming the file and JSON path.
    static Result<std::unique_ptr<Scene>> BuildScene(Runtime& runtime, const nlohmann::json& document,
                                                     const std::string& file, const std::string& name, int buildIndex);
    /// Adds the document's objects to `scene`, dormant; on failure the objects built so far are removed.
    static Result<void> AddObjects(Scene& scene, const nlohmann::json& document, const std::string& file);

    /// A live copy of `tmpl` in `scene` at a world position and rotation (under `parent` if given), or the
    /// message; nothing of a failed copy remains. Game code spawns through Scene::Spawn.
    static Result<SceneObject*> Instantiate(Scene& scene, const Template& tmpl, Vector3 position, float rotation,
                                            SceneObject* parent = nullptr);

    /// Builds one node (and its subtree) dormant under `parent`; throws ContentError.
    static SceneObject* BuildNode(const nlohmann::json& node, ReadContext& context, SceneObject* parent, int depth = 0,
                                  bool treeRoot = false);
};

}  // namespace engine
