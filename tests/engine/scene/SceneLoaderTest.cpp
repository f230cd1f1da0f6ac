/*
 * Loads scene documents and templates against the fixture content folder and checks both outcomes:
 * the objects, fields and references a good document yields, and the message and unchanged scene a
 * bad one leaves. LoadError hands a parsed document to the Runtime under a file name that serves
 * the messages; other tests load project scenes by name, at once or over several frames. SetUp
 * must have registered Recorder and loaded the project first.
 */
#include "Recorder.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneLoader.h"

#include <gtest/gtest.h>
#include "BuildPaths.h"
#include "tests/Succeeded.h"

using namespace engine;
using enginetest::Recorder;

namespace {

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        enginetest::Journal().clear();
        rt.registry.Register<Recorder>("Recorder");
        ASSERT_TRUE(Succeeded(rt.content.LoadProject()));
    }
    std::string LoadError(const nlohmann::json& doc) {
        return FailureOf(rt.LoadSceneFromDocument(doc, "scenes/Case.json", "Case"));
    }
    Runtime rt{SKIPJACK_FIXTURES "/content"};
};

TEST_F(SceneLoaderTest, LoadsObjectsFieldsReferencesAndTemplates) {
    ASSERT_TRUE(Succeeded(rt.LoadSceneNow("Basic")));
    Scene& s = rt.ActiveScene();
    EXPECT_EQ(s.Name(), "Basic");
    EXPECT_EQ(s.BuildIndex(), 0);

    SceneObject* hero = s.Find("Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->tag, "Player");
    EXPECT_EQ(hero->layer, 8);
    EXPECT_EQ(hero->GetTransform().Position(), Vector3(1, 2, 0));
    EXPECT_EQ(s.Find("Hero/Hand")->GetTransform().Position(), Vector3(1.5f, 2, 0));
    auto* r = hero->GetComponent<Recorder>();
    EXPECT_EQ(r->value, 7);
    EXPECT_FLOAT_EQ(r->speed, 1.5f) << "unset fields keep their defaults";
    EXPECT_EQ(r->offset, Vector2(0.5f, -1));

    SceneObject* gem = s.Find("Pickups/Gem");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(r->other, gem->GetComponent<Recorder>());
    EXPECT_EQ(gem->GetComponent<Recorder>()->value, 42) << "instance override";
    EXPECT_EQ(gem->GetComponent<Recorder>()->label, "pickup");
    SceneObject* sparkle = gem->Find("Sparkle");
    EXPECT_EQ(gem->GetComponent<Recorder>()->target, sparkle) << "paths inside a template start at its root";
    EXPECT_EQ(sparkle->GetComponent<Recorder>()->other, gem->GetComponent<Recorder>());
    EXPECT_EQ(sparkle->GetTransform().Position(), Vector3(4, 1, 0));
}

TEST_F(SceneLoaderTest, TemplateCopiesAreIndependentAndPlacedWithRotation) {
    auto loaded = rt.content.LoadTemplate("templates/Pickup");
    ASSERT_TRUE(loaded) << loaded.Error();
    const Template* t = loaded.Value();
    SceneObject* a = rt.ActiveScene().Spawn(t, {10, 0, 0}, 90);
    SceneObject* b = rt.ActiveScene().Spawn(t, {-3, 2, 0}, 0);
    ASSERT_TRUE(a && b);
    // Each copy resolves references inside itself: a's target is its own Sparkle, not b's.
    EXPECT_NE(a->GetComponent<Recorder>()->target, b->GetComponent<Recorder>()->target);
    EXPECT_EQ(a->GetComponent<Recorder>()->target, a->Find("Sparkle"));
    // The copy stands at (10, 0), so its Sparkle lands at (10 - 1, 0 + 0) = (9, 0). The tolerance
    // is there because a turn by 90° is not exact in floating point.
    Vector3 sparkle = a->Find("Sparkle")->GetTransform().Position();
    EXPECT_NEAR(sparkle.x, 9, 1e-5);  // (0, 1) turned by 90° is (-1, 0)
    EXPECT_NEAR(sparkle.y, 0, 1e-5);
    auto& j = enginetest::Journal();
    // Sparkle's Recorder does not write under this label, so the count is one per copy.
    EXPECT_EQ(std::count(j.begin(), j.end(), "Awake pickup"), 2) << "copies wake at once in a running scene";
    // The name works with or without .json and gives the same id both times.
    EXPECT_EQ(t->Id(), rt.content.LoadTemplate("templates/Pickup.json").Value()->Id()) << "cached and stable";
}

TEST_F(SceneLoaderTest, AFailedCopyLeavesNothingAndTheNextCopyStandsOnItsOwn) {
    // Callers once judged a copy by an error text they passed in, so a message left by an earlier
    // failure threw the next good copy away.
    const Template* broken = rt.content.AddTemplate("templates/Broken", nlohmann::json::parse(
        R"({"name": "Broken", "children": [{"name": "Part"}], "components": [{"type": "Nope"}]})"));
    // The broken template has a child besides its root, so any object left over from the failed
    // copy would raise this count.
    size_t before = rt.ActiveScene().ObjectCount();
    auto failed = SceneLoader::Instantiate(rt.ActiveScene(), *broken, {}, 0);
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.Error().find("templates/Broken.json: /components/0/type: unknown component type \"Nope\""),
              std::string::npos) << failed.Error();
    EXPECT_EQ(rt.ActiveScene().ObjectCount(), before) << "nothing of the failed copy remains";

    auto good = SceneLoader::Instantiate(rt.ActiveScene(), *rt.content.LoadTemplate("templates/Pickup").Value(), {1, 0, 0}, 0);
    ASSERT_TRUE(good) << good.Error();
    EXPECT_EQ(good.Value()->name, "Pickup");
    EXPECT_EQ(rt.ActiveScene().Find("Pickup"), good.Value());

    LogCapture log;
    // Spawn reports by null and a log line, where Instantiate returns the error itself. A null
    // template also gives null.
    EXPECT_EQ(rt.ActiveScene().Spawn(broken, {}, 0), nullptr);
    EXPECT_TRUE(log.Contains("cannot create a copy of templates/Broken: templates/Broken.json: /components/0/type"));
    EXPECT_NE(rt.ActiveScene().Spawn(rt.content.LoadTemplate("templates/Pickup").Value(), {}, 0), nullptr);
    EXPECT_EQ(rt.ActiveScene().Spawn(nullptr, {}, 0), nullptr);
}

struct ErrorCase {
    const char* name;
    const char* document;
    const char* expected;  // fragment of the message
};

// SceneLoaderTest is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class LoadErrors : public SceneLoaderTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(LoadErrors, NameTheFileAndTheJsonPath) {
    LogCapture log;
    // The text has to parse, or this line would throw before the loader is reached; the faults lie
    // in what the documents say.
    std::string error = LoadError(nlohmann::json::parse(GetParam().document));
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
    EXPECT_EQ(rt.ActiveScene().Name(), "Untitled") << "the current scene stays";
}

// Misspelt keys such as "valu" and "positon" must be refused, not ignored. Values are not
// converted either: 1.5 is an error for an integer field instead of being cut to 1. Pointers count
// from zero, so /objects/0/components/0/valu is a key in the first component of the first object.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadErrors,
    ::testing::Values(
        ErrorCase{"UnknownType", R"({"objects": [{"components": [{"type": "Nope"}]}]})",
                  "scenes/Case.json: /objects/0/components/0/type: unknown component type \"Nope\""},
        ErrorCase{"UnknownField", R"({"objects": [{"components": [{"type": "Recorder", "valu": 1}]}]})",
                  "/objects/0/components/0/valu: unknown field \"valu\" for Recorder"},
        ErrorCase{"WrongType", R"({"objects": [{"components": [{"type": "Recorder", "value": "seven"}]}]})",
                  "/objects/0/components/0/value: expected an integer, got a string"},
        ErrorCase{"FloatForInt", R"({"objects": [{"components": [{"type": "Recorder", "value": 1.5}]}]})",
                  "expected an integer, got a number"},
        ErrorCase{"BrokenReference", R"({"objects": [{"components": [{"type": "Recorder", "other": "Nobody"}]}]})",
                  "/objects/0/components/0/other: broken reference: no object \"Nobody\""},
        ErrorCase{"ReferenceWithoutComponent",
                  R"({"objects": [{"name": "Plain"}, {"components": [{"type": "Recorder", "other": "Plain"}]}]})",
                  "object \"Plain\" has no component of the referenced type"},
        ErrorCase{"UnknownLayer", R"({"objects": [{"layer": "Lava"}]})", "/objects/0/layer: unknown layer \"Lava\""},
        ErrorCase{"UnknownTag", R"({"objects": [{"tag": "Hero"}]})", "/objects/0/tag: unknown tag \"Hero\""},
        ErrorCase{"UnknownNodeKey", R"({"objects": [{"positon": [1, 2]}]})", "/objects/0/positon: unknown key"},
        ErrorCase{"BadVector", R"({"objects": [{"position": [1]}]})", "/objects/0/position: expected [x, y]"},
        ErrorCase{"MissingTemplate", R"({"objects": [{"template": "templates/Nothing"}]})",
                  "templates/Nothing.json: cannot open the file"},
        ErrorCase{"TemplateOutsideContent", R"({"objects": [{"template": "../../etc/passwd"}]})",
                  "leaves the content folder"},
        ErrorCase{"SelfContainingTemplate", R"({"objects": [{"template": "templates/Loop"}]})", "nested too deeply"},
        ErrorCase{"OverrideOfMissingComponent", R"({"objects": [{"template": "templates/Pickup", "overrides": {"Coin": {}}}]})",
                  "has no component \"Coin\""},
        ErrorCase{"NoObjects", R"({"things": []})", "a scene needs \"objects\""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

/// A chain of `depth` objects, each the only child of the one before.
nlohmann::json Chain(int depth, nlohmann::json leaf = {{"name", "Leaf"}}) {
    // Builds from the leaf outwards in a loop, so depth costs no call stack here. The loop wraps
    // depth - 1 times: 1 gives the leaf alone, 3 gives N, N, Leaf. Copying the tree at each level
    // instead of moving it would make the cost grow with the square of the depth.
    nlohmann::json node = std::move(leaf);
    for (int i = 1; i < depth; ++i) node = {{"name", "N"}, {"children", nlohmann::json::array({std::move(node)})}};
    return node;
}

TEST_F(SceneLoaderTest, TreesDeeperThanTheBoundAreRefusedWithTheirPath) {
    // Gives the JSON pointer of the object at a depth counted from 1: at(1) is /objects/0 and
    // at(3) is /objects/0/children/0/children/0.
    auto at = [](int depth) {
        std::string path = "/objects/0";
        for (int i = 1; i < depth; ++i) path += "/children/0";
        return path;
    };
    // A chain exactly at the bound is still accepted, and each level has become one object.
    ASSERT_TRUE(Succeeded(rt.LoadSceneFromDocument({{"objects", {Chain(SceneLoader::MaxObjectDepth)}}}, "scenes/Deep.json", "Deep")));
    EXPECT_EQ(rt.ActiveScene().ObjectCount(), size_t(SceneLoader::MaxObjectDepth));

    // One deeper, and far deeper (once a stack overflow): one line, and the current scene stays.
    for (int depth : {SceneLoader::MaxObjectDepth + 1, 20000}) {
        std::string message = LoadError({{"objects", {Chain(depth)}}});
        // The path ends at the first object past the bound, level 101, so 20000 levels give the
        // same message as 101.
        EXPECT_EQ(message, "scenes/Case.json: " + at(SceneLoader::MaxObjectDepth + 1) + ": objects nested more than 100 deep "
                           "(children within children)");
        EXPECT_EQ(rt.ActiveScene().Name(), "Deep");
    }

    // Depth adds up through template copies: a 60-deep template under 60 objects is too deep as well.
    rt.content.AddTemplate("templates/Tower", Chain(60));
    // Either chain alone is within the bound. The leaf at level 60 brings in the Tower copy, so
    // the count goes on and passes 100 inside the template, which is why the error names
    // Tower.json with a pointer from the template's own root.
    std::string message = LoadError({{"objects", {Chain(60, {{"template", "templates/Tower"}})}}});
    EXPECT_NE(message.find("templates/Tower.json: /children/0/children/0"), std::string::npos) << message;
    EXPECT_NE(message.find("objects nested more than 100 deep"), std::string::npos) << message;
}

TEST_F(SceneLoaderTest, FailedLoadLeavesNoObjectsBehind) {
    // The first object is good and the second is not, so the good part must be dropped as well.
    LoadError(nlohmann::json::parse(R"({"objects": [{"name": "Fine"}, {"components": [{"type": "Nope"}]}]})"));
    EXPECT_EQ(rt.ActiveScene().Find("Fine"), nullptr);
}

TEST_F(SceneLoaderTest, MalformedFileAndUnknownScene) {
    // Three different failures follow: a listed file that does not parse, a listed file that
    // cannot be opened, and a name the project does not list.
    std::string error = FailureOf(rt.LoadSceneNow("Broken"));
    EXPECT_NE(error.find("scenes/Broken.json: /: malformed JSON at byte"), std::string::npos) << error;
    error = FailureOf(rt.LoadSceneNow("Missing"));
    EXPECT_NE(error.find("scenes/DoesNotExist.json: cannot open the file"), std::string::npos) << error;
    error = FailureOf(rt.LoadSceneNow("Nowhere"));
    EXPECT_NE(error.find("unknown scene \"Nowhere\""), std::string::npos) << error;
    LogCapture log;
    // An unknown name or index is refused at the call, with null instead of a load to wait for.
    EXPECT_EQ(rt.LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("unknown scene \"Nowhere\""));
    EXPECT_EQ(rt.LoadSceneAsync(99), nullptr);
}

TEST_F(SceneLoaderTest, BackgroundLoadReportsProgressAndReplacesAtAFrameEnd) {
    auto load = rt.LoadSceneAsync("Basic");
    ASSERT_TRUE(load);
    EXPECT_FLOAT_EQ(load->progress, 0);
    // The first frame reaches 0.5 with the old scene still active; the second makes the swap. The
    // load object stays readable after that, so callers can poll isDone.
    rt.Step();
    EXPECT_FLOAT_EQ(load->progress, 0.5f);
    EXPECT_EQ(rt.ActiveScene().Name(), "Untitled");
    rt.Step();
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(rt.ActiveScene().Name(), "Basic");
    EXPECT_EQ(rt.ActiveScene().BuildIndex(), 0);
    auto async = rt.LoadSceneAsync(0);
    rt.Run(2);
    EXPECT_TRUE(async->isDone) << "by build index";
}

TEST_F(SceneLoaderTest, BackgroundLoadOfABrokenSceneKeepsTheCurrentOne) {
    LogCapture log;
    // The name is known, so a load is returned and the fault shows up during the frames. It sets
    // failed and leaves isDone false, so code that waits must look at both. Three frames are run,
    // and the single log line shows that the failure is reported once.
    auto load = rt.LoadSceneAsync("Broken");
    rt.Run(3);
    EXPECT_TRUE(load->failed);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(rt.ActiveScene().Name(), "Untitled");
    EXPECT_EQ(log.Count("cannot load scene \"Broken\""), 1u);
}

}  // namespace
