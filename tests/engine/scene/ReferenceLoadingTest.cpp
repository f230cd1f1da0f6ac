// References read by a template and read again by an instance's overrides: the override replaces the
// template's value, and nothing is written into a list that the override already replaced.
#include "Recorder.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/UiEventField.h"

#include <gtest/gtest.h>
#include "BuildPaths.h"

#include <nlohmann/json.hpp>
#include "tests/Succeeded.h"

using namespace engine;
using enginetest::Recorder;

namespace {

// Holds references in four forms: a list of pointers, a list of handles, a single pointer and the
// bindings of an event. The lists can move their elements when they grow, so an address taken
// earlier may no longer be valid.
class Linker : public Component {
public:
    std::vector<SceneObject*> targets;
    std::vector<Ref<Recorder>> refs;
    SceneObject* single = nullptr;
    UiEvent onFire;

    void Describe(Describer& d) override {
        d.Field("targets", targets).Field("refs", refs).Field("single", single).Field("onFire", onFire);
    }
};

class ReferenceLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Documents name components by these strings, so both types must be registered before a
        // scene or template that uses them is loaded.
        rt.registry.Register<Recorder>("Recorder");
        rt.registry.Register<Linker>("Linker");
        ASSERT_TRUE(Succeeded(rt.content.LoadProject()));
    }
    /// The squad copy's Linker after loading a scene with one squad and these overrides of it (paths in
    /// the scene's file start at the scene's roots).
    Linker* LoadSquad(const char* overrides) {
        // The overrides are spliced in as JSON text, and the four closing brackets end the
        // overrides, the object, the list and the document. With "{}" the Linker keeps its
        // template values.
        std::string doc = std::string(R"({"objects": [{"template": "templates/Squad", "name": "Squad", "overrides": {"Linker": )") +
                          overrides + "}}]}";
        EXPECT_TRUE(Succeeded(rt.LoadSceneFromDocument(nlohmann::json::parse(doc), "scenes/Case.json", "Case")));
        squad = rt.ActiveScene().Find("Squad");
        return squad ? squad->GetComponent<Linker>() : nullptr;
    }
    // Uses the squad found by the last LoadSquad, so a test must first assert that LoadSquad
    // returned a Linker.
    SceneObject* Child(const char* name) const { return squad->Find(name); }
    Recorder* RecorderOf(const char* name) const { return Child(name)->GetComponent<Recorder>(); }

    Runtime rt{SKIPJACK_FIXTURES "/content"};
    SceneObject* squad = nullptr;
};

TEST_F(ReferenceLoadingTest, TemplateValuesResolveWithoutOverrides) {
    Linker* l = LoadSquad("{}");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->targets, (std::vector<SceneObject*>{Child("A"), Child("B")}));
    ASSERT_EQ(l->refs.size(), 2u);
    EXPECT_EQ(l->refs[1].Get(), RecorderOf("B"));
    EXPECT_EQ(l->single, Child("A"));
    ASSERT_EQ(l->onFire.bindings.size(), 2u);
    EXPECT_EQ(l->onFire.bindings[1].object.Get(), Child("B"));
}

// Each list is longer than the template's: five targets, four refs and three bindings against two
// of each. A path given twice, such as Squad/C, must appear twice.
TEST_F(ReferenceLoadingTest, LongerOverrideListsReplaceTheTemplatesLists) {
    // Growing the lists moves them: the template's pending references must not write into the old storage.
    Linker* l = LoadSquad(R"({"targets": ["Squad/C", "Squad/B", "Squad/A", "Squad/C", "Squad/B"],
                              "refs": ["Squad/C", "Squad/A", "Squad/B", "Squad/C"],
                              "onFire": [{"object": "Squad/C", "method": "Ping"}, {"object": "Squad/A", "method": "Ping"},
                                         {"object": "Squad/B", "method": "Ping"}]})");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->targets, (std::vector<SceneObject*>{Child("C"), Child("B"), Child("A"), Child("C"), Child("B")}));
    ASSERT_EQ(l->refs.size(), 4u);
    // The paths name objects; a Ref<Recorder> receives the Recorder on the named object.
    EXPECT_EQ(l->refs[0].Get(), RecorderOf("C"));
    EXPECT_EQ(l->refs[3].Get(), RecorderOf("C"));
    ASSERT_EQ(l->onFire.bindings.size(), 3u);
    EXPECT_EQ(l->onFire.bindings[0].object.Get(), Child("C"));
    EXPECT_EQ(l->onFire.bindings[2].object.Get(), Child("B"));
}

// A list holding null has one empty entry, while [] has none. Entry 0 still exists in targets, so
// a reference left over from the template would have a place to write "A" into.
TEST_F(ReferenceLoadingTest, ShorterAndEmptiedOverridesKeepNothingOfTheTemplate) {
    Linker* l = LoadSquad(R"({"targets": [null], "refs": [], "single": null, "onFire": [{"object": "Squad/C", "method": "Ping"}]})");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->targets, (std::vector<SceneObject*>{nullptr})) << "the template's \"A\" must not come back";
    EXPECT_TRUE(l->refs.empty());
    EXPECT_EQ(l->single, nullptr);
    ASSERT_EQ(l->onFire.bindings.size(), 1u);
    EXPECT_EQ(l->onFire.bindings[0].object.Get(), Child("C"));
}

// The bad path is in the scene's override and not in the template, so the error must point into
// the scene's file. LoadSquad is not used because it expects the load to succeed.
TEST_F(ReferenceLoadingTest, ABrokenOverrideNamesTheScenesFileAndPath) {
    auto doc = nlohmann::json::parse(R"({"objects": [{"template": "templates/Squad", "name": "Squad",
        "overrides": {"Linker": {"single": "Nobody"}}}]})");
    std::string error = FailureOf(rt.LoadSceneFromDocument(doc, "scenes/Case.json", "Case"));
    EXPECT_NE(error.find("scenes/Case.json: /objects/0/overrides/Linker/single: broken reference: no object \"Nobody\""),
              std::string::npos) << error;
}

}  // namespace
