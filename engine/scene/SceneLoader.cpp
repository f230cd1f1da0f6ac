/*
 * Turns JSON node trees into objects of a scene, for whole documents and for copies of templates.
 * AddObjects and Instantiate each make one ReadContext, let BuildNode recurse through the tree,
 * and call ResolveReferences once the last object exists, so a reference may name an object that
 * comes later. The context carries the current file, path, tree root and nesting through the
 * recursion. Errors travel as exceptions up to these two entry points, which remove what was built
 * and return a message.
 */
#include "engine/scene/SceneLoader.h"

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/JsonFieldReader.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {
namespace {

// Counts templates within templates, not children. A template that contains itself gets one level
// deeper with each copy, so the recursion ends in an error at level 16.
constexpr int MaxTemplateDepth = 16;
constexpr size_t MaxNodesPerList = 200000;

const std::set<std::string> NodeKeys = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                        "components", "children", "template", "overrides"};

// Leaves `value` untouched when the key is absent. ReadPlacement passes in current values, so a
// template instance changes only what its node names and keeps the rest from the template.
template <class T> void ReadKey(const nlohmann::json& node, const char* key, T& value, ReadContext& c) {
    auto it = node.find(key);
    if (it == node.end()) return;
    ReadContext::Scope scope(c, key);
    FieldTraits<T>::Read(*it, value, c);
}

void ReadPlacement(const nlohmann::json& node, SceneObject& o, ReadContext& c) {
    const ProjectSettings& project = c.runtime.content.Project();
    ReadKey(node, "name", o.name, c);
    if (node.contains("tag")) {
        ReadKey(node, "tag", o.tag, c);
        if (std::find(project.tags.begin(), project.tags.end(), o.tag) == project.tags.end()) {
            ReadContext::Scope scope(c, "tag");
            std::string list;
            for (auto& t : project.tags) list += (list.empty() ? "" : ", ") + t;
            c.Fail("unknown tag \"" + o.tag + "\" (tags: " + list + ")");
        }
    }
    if (node.contains("layer")) {
        ReadContext::Scope scope(c, "layer");
        const auto& l = node["layer"];
        // A number is the layer index itself, 0 to 31, with no check for a name; a string is
        // looked up in the project, where a negative result means no such layer.
        if (l.is_number_integer()) {
            int n = l.get<int>();
            if (n < 0 || n >= 32) c.Fail("layer out of range 0..31");
            o.layer = n;
        } else {
            c.Expect(l, l.is_string(), "a layer name");
            int n = project.LayerIndex(l.get<std::string>());
            if (n < 0) c.Fail("unknown layer \"" + l.get<std::string>() + "\"");
            o.layer = n;
        }
    }
    bool active = o.ActiveSelf();
    ReadKey(node, "active", active, c);
    // The object is still dormant here, so this only stores the flag and no component hook runs.
    o.SetActive(active);
    Transform& t = o.GetTransform();
    Vector3 p = t.LocalPosition();
    ReadKey(node, "position", p, c);
    t.SetLocalPosition(p);
    float r = t.LocalRotation();
    ReadKey(node, "rotation", r, c);
    t.SetLocalRotation(r);
    Vector3 s = t.LocalScale();
    if (node.contains("scale")) {
        ReadKey(node, "scale", s, c);
        // Two numbers mean z = 1: over a template scaled [2, 2, 3], an instance with [4, 5] ends
        // as (4, 5, 1) and does not inherit the 3.
        if (node["scale"].size() == 2) s.z = 1;
    }
    t.SetLocalScale(s);
}

void ReadComponents(const nlohmann::json& list, SceneObject& o, ReadContext& c) {
    ReadContext::Scope scope(c, "components");
    c.Expect(list, list.is_array(), "a list of components");
    const Registry& registry = c.runtime.registry;
    for (size_t i = 0; i < list.size(); ++i) {
        ReadContext::Scope item(c, std::to_string(i));
        const auto& cj = list[i];
        c.Expect(cj, cj.is_object(), "a component object");
        if (!cj.contains("type") || !cj["type"].is_string()) c.Fail("a component needs a \"type\"");
        std::string type = cj["type"].get<std::string>();
        auto component = registry.Create(type);
        if (!component) {
            ReadContext::Scope at(c, "type");
            c.Fail("unknown component type \"" + Log::Escape(type, 80) + "\"");
        }
        // The component joins the object before its fields are read, so it has its owner by then.
        // The dormant object does not wake it yet; that waits until the whole tree is read.
        Component* added = o.AddComponent(std::move(component), type);
        if (cj.contains("enabled")) {
            bool enabled = true;
            ReadKey(cj, "enabled", enabled, c);
            added->SetEnabled(enabled);
        }
        SceneObject* savedSelf = c.self;
        c.self = &o;
        JsonFieldReader(cj, c, {"type", "enabled"}).Read(*added, type);
        c.self = savedSelf;
    }
}

void ApplyOverrides(const nlohmann::json& overrides, SceneObject& instance, ReadContext& c) {
    ReadContext::Scope scope(c, "overrides");
    c.Expect(overrides, overrides.is_object(), "an object of \"[Child/Path/]Component\": {fields}");
    for (auto& [key, fields] : overrides.items()) {
        ReadContext::Scope item(c, key);
        // Split at the last slash: "Body/Arm/Coin" gives the object path "Body/Arm" and the type
        // "Coin", while plain "Coin" addresses the instance itself.
        size_t slash = key.rfind('/');
        std::string type = slash == std::string::npos ? key : key.substr(slash + 1);
        SceneObject* target = &instance;
        if (slash != std::string::npos) {
            target = instance.Find(key.substr(0, slash));
            if (!target) c.Fail("the template has no object \"" + key.substr(0, slash) + "\"");
        }
        // The first component of the type wins, so an override cannot reach a second one of the
        // same type on that object.
        Component* comp = nullptr;
        for (auto& candidate : target->Components())
            if (candidate->TypeName() == type) { comp = candidate.get(); break; }
        if (!comp) c.Fail("object \"" + target->Path() + "\" has no component \"" + type + "\"");
        c.Expect(fields, fields.is_object(), "an object of fields");
        SceneObject* savedSelf = c.self;
        c.self = target;
        JsonFieldReader(fields, c).Read(*comp, type);
        c.self = savedSelf;
    }
}

void ReadChildren(const nlohmann::json& node, SceneObject& o, ReadContext& c, int depth) {
    if (!node.contains("children")) return;
    ReadContext::Scope scope(c, "children");
    const auto& children = node["children"];
    c.Expect(children, children.is_array(), "a list of objects");
    if (children.size() > MaxNodesPerList) c.Fail("too many children");
    // Nesting lives in the context, so it keeps counting across template files. `depth` is passed
    // on unchanged, because children add no template level.
    ++c.nesting;
    for (size_t i = 0; i < children.size(); ++i) {
        ReadContext::Scope item(c, std::to_string(i));
        SceneLoader::BuildNode(children[i], c, &o, depth);
    }
    --c.nesting;
}

}  // namespace

SceneObject* SceneLoader::BuildNode(const nlohmann::json& node, ReadContext& c, SceneObject* parent, int depth,
                                   bool treeRoot) {
    c.Expect(node, node.is_object(), "an object node");
    // Top-level nodes have nesting 0, so levels 0 to 99 pass and the next one fails before
    // anything of it is created.
    if (c.nesting >= MaxObjectDepth)
        c.Fail("objects nested more than " + std::to_string(MaxObjectDepth) + " deep (children within children)");
    // Rejecting unknown keys turns a misspelt "postion" into an error instead of an object left at
    // its default place.
    for (auto& [key, value] : node.items())
        if (!NodeKeys.count(key)) {
            ReadContext::Scope at(c, key);
            c.Fail("unknown key \"" + key + "\" in an object node");
        }

    if (node.contains("template")) {
        if (depth >= MaxTemplateDepth) c.Fail("templates nested too deeply (a template that contains itself?)");
        const Template* tmpl = nullptr;
        {
            ReadContext::Scope at(c, "template");
            const auto& tj = node["template"];
            c.Expect(tj, tj.is_string(), "a template path");
            auto loaded = c.runtime.content.LoadTemplate(tj.get<std::string>());
            if (!loaded) c.Fail(loaded.Error());
            tmpl = loaded.Value();
        }
        // The template's own tree reads with its own file, and paths inside it start at its root.
        std::string savedFile = c.file, savedPath = c.path;
        SceneObject* savedRoot = c.root;
        c.file = tmpl->path + ".json";
        c.path = "";
        // The parent is passed straight through, so the template's root stands in for this node
        // and no extra object wraps it.
        SceneObject* instance = BuildNode(tmpl->root, c, parent, depth + 1, /*treeRoot=*/true);
        c.file = savedFile;
        c.path = savedPath;
        c.root = savedRoot;
        if (treeRoot) c.root = instance;

        ReadPlacement(node, *instance, c);
        // Overrides run before the extra children are added, so their paths reach only objects
        // from the template. They run after any overrides inside the template, so the outermost
        // value wins.
        if (node.contains("overrides")) ApplyOverrides(node["overrides"], *instance, c);
        ReadChildren(node, *instance, c, depth);
        return instance;
    }

    SceneObject* o = c.scene.CreateObject("Object", parent, /*dormant=*/true);
    if (treeRoot) c.root = o;
    ReadPlacement(node, *o, c);
    if (node.contains("components")) ReadComponents(node["components"], *o, c);
    ReadChildren(node, *o, c, depth);
    return o;
}

Result<void> SceneLoader::AddObjects(Scene& scene, const nlohmann::json& document, const std::string& file) {
    ReadContext c(scene.GetRuntime(), scene, file);
    // Everything from this index on belongs to this call, so a failure can discard it and leave
    // earlier objects alone.
    size_t firstNew = scene.ObjectCount();
    std::string error;
    try {
        c.Expect(document, document.is_object(), "a scene object with \"objects\"");
        if (!document.contains("objects")) c.Fail("a scene needs \"objects\"");
        ReadContext::Scope scope(c, "objects");
        const auto& list = document["objects"];
        c.Expect(list, list.is_array(), "a list of objects");
        if (list.size() > MaxNodesPerList) c.Fail("too many objects");
        for (size_t i = 0; i < list.size(); ++i) {
            ReadContext::Scope item(c, std::to_string(i));
            BuildNode(list[i], c, nullptr);
        }
        c.ResolveReferences();
        return {};
    } catch (const ContentError& e) {
        error = e.what();
    } catch (const nlohmann::json::exception& e) {
        error = ContentErrorLine(file, c.path, e.what());
    }
    scene.DiscardObjectsFrom(firstNew);
    return Failure{error};
}

Result<std::unique_ptr<Scene>> SceneLoader::BuildScene(Runtime& runtime, const nlohmann::json& document,
                                                       const std::string& file, const std::string& name, int buildIndex) {
    auto scene = std::make_unique<Scene>(runtime, name, buildIndex);
    auto added = AddObjects(*scene, document, file);
    if (!added) return Failure{added.Error()};
    return scene;
}

Result<SceneObject*> SceneLoader::Instantiate(Scene& scene, const Template& tmpl, Vector3 position, float rotation,
                                              SceneObject* parent) {
    ReadContext c(scene.GetRuntime(), scene, tmpl.path + ".json");
    size_t firstNew = scene.ObjectCount();
    SceneObject* root = nullptr;
    try {
        root = BuildNode(tmpl.root, c, parent, 0, /*treeRoot=*/true);
        c.ResolveReferences();
    } catch (const ContentError& e) {
        scene.DiscardObjectsFrom(firstNew);  // the copy never woke, so no callbacks run
        return Failure{e.what()};
    } catch (const nlohmann::json::exception& e) {
        scene.DiscardObjectsFrom(firstNew);
        return Failure{ContentErrorLine(c.file, c.path, e.what())};
    }
    // The given place replaces the position and rotation read from the template root, while its
    // scale stays. It is set before Awaken, so the first callbacks already see it. In a scene that
    // is not running, the copy stays dormant.
    root->GetTransform().SetPosition(position);
    root->GetTransform().SetRotation(rotation);
    if (scene.Running()) scene.Awaken(*root);
    return root;
}

}  // namespace engine
