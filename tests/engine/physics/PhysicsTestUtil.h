/*
 * Lets a test place a box collider in the active scene with one call, and read trigger contacts
 * back as strings such as "Enter Ground", in the order they were delivered.
 */
#pragma once
// Small helpers for physics tests: objects with colliders, and a component that records trigger contacts.
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace engine::test {

class TriggerRecorder : public Component {
public:
    // Entries hold the other object's name and not a pointer, so they can be read after that
    // object is gone.
    std::vector<std::string> log;
    void OnTriggerEnter(Collider& other) override { log.push_back("Enter " + other.GameObject().name); }
    void OnTriggerStay(Collider& other) override { log.push_back("Stay " + other.GameObject().name); }
    void OnTriggerExit(Collider& other) override { log.push_back("Exit " + other.GameObject().name); }
    /// The log since the last call.
    std::vector<std::string> Take() {
        // Swapping with an empty vector hands over the entries and clears the log in one go.
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
};

inline BoxCollider2D* AddBox(Runtime& rt, const std::string& name, Vector2 position, Vector2 size = {1, 1},
                             bool trigger = false, int layer = 0) {
    SceneObject* o = rt.ActiveScene().CreateObject(name);
    o->layer = layer;
    o->GetTransform().SetPosition(position);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = trigger;
    // Size and role were set after the collider was added; Refresh applies them now, so a test can
    // query the box without stepping first.
    box->Refresh();
    return box;
}

}  // namespace engine::test
