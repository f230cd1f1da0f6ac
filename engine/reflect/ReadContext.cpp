/*
 * Reports content errors with their file and path, and carries references from reading to
 * resolution. While a field is read, `BeginField` marks its owner and `RecordReference` queues
 * each object path under that field. Once the objects exist, `ResolveReferences` looks the paths
 * up, fills the fields and empties the queue.
 */
#include "engine/reflect/ReadContext.h"

#include "engine/core/JsonFile.h"
#include "engine/reflect/Describer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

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
    throw ContentError(ContentErrorLine(file, at, message));
}

void ReadContext::Expect(const nlohmann::json& value, bool ok, const char* expected) const {
    if (!ok) Fail(std::string("expected ") + expected + ", got " + JsonTypeName(value));
}

namespace {

/// Finds one described field by name.
class FieldFinder : public Describer {
public:
    explicit FieldFinder(std::string_view name_) : name(name_) {}
    const FieldRef* Found() const { return found ? &field : nullptr; }

protected:
    void VisitField(const char* n, FieldRef f) override {
        // The first field with the name wins if a component describes it twice.
        if (!found && name == n) {
            field = f;
            found = true;
        }
    }

private:
    std::string_view name;
    FieldRef field{};
    bool found = false;
};

}  // namespace

void ReadContext::BeginField(Component& owner, const char* name) {
    fieldOwner = &owner;
    fieldName = name;
    fieldPath = path;
    auto it = pendingIndex.find({owner.Serial(), name});
    // Reading the same field again replaces its earlier references. The entry itself stays, as
    // removing it would shift the positions held in `pendingIndex`.
    if (it != pendingIndex.end()) pending[it->second].references.clear();
}

void ReadContext::RecordReference(std::string objectPath) {
    if (!fieldOwner || !fieldName) Fail("a reference can only be the value of a component's field");
    auto key = std::make_pair(fieldOwner->Serial(), std::string(fieldName));
    // `pending.size()` is the position a new entry will take, so the map and the vector agree
    // after the push below.
    auto [it, added] = pendingIndex.emplace(key, pending.size());
    if (added) pending.push_back({Ref<Component>(fieldOwner), fieldName, {}});
    // Cutting off the field's own path leaves the place inside its value: "/2" for the third
    // element of a list, empty for the field itself.
    pending[it->second].references.push_back(
        {path.substr(fieldPath.size()), std::move(objectPath), file, path, Ref<SceneObject>(root)});
}

void ReadContext::ResolveReferences() {
    std::string savedFile = file;
    SceneObject* savedRoot = root;
    for (const PendingField& f : pending) {
        Component* owner = f.owner.Get();
        // Skips owners destroyed since reading, and fields whose last reading recorded no
        // reference, such as one overwritten with null.
        if (!owner || f.references.empty()) continue;
        FieldFinder finder(f.field);
        // Describing the owner again gives the field's present address; none was stored at reading
        // time.
        owner->Describe(finder);
        const FieldRef* field = finder.Found();
        for (const PendingReference& r : f.references) {
            // Each reference is resolved against the file and root it was recorded with, so errors
            // name the right file and relative paths start at the right object. Both are put back
            // after the loop.
            file = r.file;
            root = r.root.Get();
            if (!field || !field->type->resolve) FailAt(r.at, "this field holds no reference");
            SceneObject* o = ResolvePath(r.target);
            if (!o) FailAt(r.at, "broken reference: no object \"" + r.target + "\"");
            field->type->resolve(field->pointer, r.element, o, *this, r.at);
        }
    }
    file = savedFile;
    root = savedRoot;
    pending.clear();
    pendingIndex.clear();
}

// A leading '/' goes straight to the scene. Other paths try the root first, where "." is the root
// itself, and then fall back to the scene.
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
