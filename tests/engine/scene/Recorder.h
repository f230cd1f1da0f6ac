/*
 * Gives order tests a component to attach and one list to read back: callbacks go through Note
 * into Journal, in the order they are made.
 */
#pragma once
// A component that writes every lifecycle call it gets into a shared journal, for order tests.
#include "engine/reflect/FieldTraits.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace enginetest {

// An inline function has one static for the whole program, so the source files that include this
// header share the same journal.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public engine::Component {
public:
    std::string label = "R";
    int value = 0;
    float speed = 1.5f;
    engine::Vector2 offset;
    Recorder* other = nullptr;
    engine::SceneObject* target = nullptr;
    bool recordFrames = true;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { if (recordFrames) Note("Update"); }
    void LateUpdate() override { if (recordFrames) Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Ping() { Note("Ping"); }

    void Describe(engine::Describer& d) override {
        // These names are the keys a scene document uses to set the fields.
        d.Field("label", label).Field("value", value).Field("speed", speed).Field("offset", offset)
            .Field("other", other).Field("target", target).Field("recordFrames", recordFrames)
            .Method("Ping", &Recorder::Ping);
    }

private:
    // Reads the label at the time of the call, so it must be set before the component wakes.
    void Note(const char* what) { Journal().push_back(std::string(what) + " " + label); }
};

}  // namespace enginetest
