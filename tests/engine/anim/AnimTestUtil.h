/*
 * Shared ground for the animator tests. A test hands a controller document to the fixture, which
 * registers it in the runtime's animation library, builds one object that carries a recorder and
 * an animator, and loads the controller at once. The test then sets parameters or plays states,
 * steps the runtime frame by frame, and reads the result from the animator or from the calls the
 * recorder has stored.
 */
#pragma once
// A small state machine of a character and a component that records the animation events it receives.
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/reflect/Describer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace animtest {

class EventRecorder : public engine::Component {
public:
    std::vector<std::string> calls;
    void Footstep() { calls.push_back("Footstep"); }
    void Peak() { calls.push_back("Peak"); }
    void Describe(engine::Describer& d) override {
        // The strings given here are what a clip event's "function" value has to match for the
        // recorder to be called.
        d.Method("Footstep", &EventRecorder::Footstep).Method("Peak", &EventRecorder::Peak);
    }
    int Count(const std::string& name) const { return static_cast<int>(std::count(calls.begin(), calls.end(), name)); }
};

// Returns a fresh document on each call, so a test can edit its copy before loading it. The
// parameter "grounded" starts true, so Jump leaves for Land unless a test clears it first. Land
// and Hurt have no conditions and wait for the end of their clips.
inline nlohmann::json CharacterMachine() {
    return nlohmann::json::parse(R"({
      "parameters": [
        { "name": "speed", "type": "Float", "default": 0 },
        { "name": "grounded", "type": "Bool", "default": true },
        { "name": "jump", "type": "Trigger" },
        { "name": "hurt", "type": "Trigger" } ],
      "clips": {
        "Idle": { "length": 1 },
        "Run":  { "length": 0.5, "events": [ { "time": 0.25, "function": "Footstep" } ] },
        "Jump": { "length": 0.5, "loop": false, "events": [ { "time": 0.4, "function": "Peak" } ] },
        "Land": { "length": 0.25, "loop": false },
        "Hurt": { "length": 0.2, "loop": false } },
      "states": { "Idle": { "clip": "Idle" }, "Run": { "clip": "Run" }, "Jump": { "clip": "Jump" },
                  "Land": { "clip": "Land" }, "Hurt": { "clip": "Hurt" } },
      "defaultState": "Idle",
      "transitions": [
        { "from": "Any State", "to": "Hurt", "conditions": [ { "parameter": "hurt" } ] },
        { "from": "Idle", "to": "Run", "conditions": [ { "parameter": "speed", "mode": "Greater", "threshold": 0.1 } ] },
        { "from": "Run", "to": "Idle", "conditions": [ { "parameter": "speed", "mode": "Less", "threshold": 0.1 } ] },
        { "from": "Idle", "to": "Jump", "conditions": [ { "parameter": "jump", "mode": "Trigger" } ] },
        { "from": "Run", "to": "Jump", "conditions": [ { "parameter": "jump" } ] },
        { "from": "Jump", "to": "Land", "conditions": [ { "parameter": "grounded", "mode": "True" } ] },
        { "from": "Land", "to": "Idle", "hasExitTime": true, "exitTime": 1 },
        { "from": "Hurt", "to": "Idle", "hasExitTime": true, "exitTime": 1 } ]
    })");
}

/// A runtime with one object carrying an EventRecorder and an Animator on `document`.
class AnimatorFixture : public ::testing::Test {
protected:
    // Registers the document under the path before any component names it, so no file is needed on
    // disk. A document the reader refuses fails the test here, with the reader's message.
    engine::Animator* Make(const nlohmann::json& document, const char* path = "animations/test.json") {
        auto controller = engine::AnimationLibrary::Of(rt).Add(rt.content, path, document);
        EXPECT_TRUE(controller) << controller.Error();
        object = rt.ActiveScene().CreateObject("Hero");
        recorder = object->AddComponent<EventRecorder>();
        engine::Animator* a = object->AddComponent<engine::Animator>();
        a->controller = path;
        a->Controller();  // loads now, so the default state is entered before the first frame
        return a;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step();
    }

    // Owns the scene, and so the object and components the two pointers below refer to. Both
    // pointers stay null until Make runs.
    engine::Runtime rt;
    engine::SceneObject* object = nullptr;
    EventRecorder* recorder = nullptr;
};

}  // namespace animtest
