/*
 * Checks how controller documents become controllers, both from JSON in memory and from files in a
 * content folder. The parameterised part damages the shared character machine in one place per
 * case and expects an error that names the file, the JSON path and the fault. The file part writes
 * documents into a temporary folder, lets animators load them as the runtime steps, and checks the
 * sharing of loaded controllers and the log lines of failed loads.
 */
#include "AnimTestUtil.h"

#include "engine/anim/AnimatorControllerReader.h"
#include "engine/core/Log.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// One fault and the message it must cause. Both expected texts are searched for as fragments, so
// the rest of the wording may change without breaking a case.
struct BadCase {
    const char* name;
    const char* patch;     // JSON merge patch applied to the character machine
    const char* expected;  // fragments of the message
    const char* expectedPath;
};

class ReaderFaults : public ::testing::TestWithParam<BadCase> {};

TEST_P(ReaderFaults, NamesTheFileAndTheJsonPath) {
    auto doc = animtest::CharacterMachine();
    // A merge patch merges objects key by key but replaces an array whole. A patched "transitions"
    // array therefore holds just the one transition of the case, which is why the expected paths
    // start at /transitions/0, while a patch to the clip Run keeps its length and leaves the other
    // clips alone.
    doc.merge_patch(nlohmann::json::parse(GetParam().patch));
    auto read = ReadAnimatorController(doc, "animations/hero.json");
    EXPECT_FALSE(read);
    const std::string& error = read.Error();
    EXPECT_NE(error.find("animations/hero.json: "), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().expectedPath), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// The name of a case becomes part of its test name, so it must be unique and made of letters,
// digits or underscores. Replacing the parameters, as UnknownParameterType does, also leaves the
// transitions naming parameters that are gone; the message must still report the bad type.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReaderFaults,
    ::testing::Values(
        BadCase{"UnknownConditionParameter",
                R"({"transitions": [ {"from": "Idle", "to": "Run", "conditions": [ {"parameter": "sped", "mode": "Greater"} ]} ]})",
                "unknown parameter \"sped\"", "/transitions/0/conditions/0/parameter"},
        BadCase{"UnknownTargetState", R"({"transitions": [ {"from": "Idle", "to": "Swim", "hasExitTime": true} ]})",
                "unknown state \"Swim\"", "/transitions/0/to"},
        BadCase{"FloatWithoutMode",
                R"({"transitions": [ {"from": "Idle", "to": "Run", "conditions": [ {"parameter": "speed"} ]} ]})",
                "needs a \"mode\"", "/transitions/0/conditions/0"},
        BadCase{"ModeOfAnotherType",
                R"({"transitions": [ {"from": "Idle", "to": "Run", "conditions": [ {"parameter": "grounded", "mode": "Greater"} ]} ]})",
                "does not suit", "/transitions/0/conditions/0/mode"},
        BadCase{"TransitionWithNothingToWaitFor", R"({"transitions": [ {"from": "Idle", "to": "Run"} ]})",
                "needs conditions or an exit time", "/transitions/0"},
        BadCase{"UnknownParameterType", R"({"parameters": [ {"name": "n", "type": "Int"} ]})",
                "valid: Float, Bool, Trigger", "/parameters/0/type"},
        BadCase{"StateWithUnknownClip", R"({"states": {"Idle": {"clip": "Sleep"}}})", "unknown clip", "/states/Idle/clip"},
        BadCase{"MisspelledKey", R"({"clips": {"Run": {"lenght": 2}}})", "unknown key \"lenght\"", "/clips/Run"},
        BadCase{"NegativeFrameRate", R"({"clips": {"Run": {"frameRate": -3}}})", "expected a number", "/clips/Run/frameRate"},
        BadCase{"FramesWithoutAtlas", R"({"clips": {"Run": {"frames": ["a"]}}})", "needs an \"atlas\"", "/clips/Run"},
        BadCase{"KeyframesOutOfOrder",
                R"({"clips": {"Run": {"tracks": {"alpha": [ {"time": 1, "value": 0}, {"time": 0.5, "value": 1} ]}}}})",
                "time order", "/clips/Run/tracks/alpha/1/time"},
        BadCase{"UnknownDefaultState", R"({"defaultState": "Sleep"})", "unknown state", "/defaultState"},
        BadCase{"ClipsNotAnObject", R"({"clips": 3})", "expected an object", "/clips"}),
    [](const ::testing::TestParamInfo<BadCase>& c) { return std::string(c.param.name); });

TEST(AnimatorControllerReader, ReadsTheWholeMachine) {
    auto read = ReadAnimatorController(animtest::CharacterMachine(), "animations/hero.json");
    ASSERT_TRUE(read) << read.Error();
    const auto& c = read.Value();
    EXPECT_EQ(c->parameters.size(), 4u);
    EXPECT_EQ(c->states.size(), 5u);
    EXPECT_EQ(c->states[static_cast<size_t>(c->defaultState)].name, "Idle");
    // The eight transitions are split by source: the one from "Any State" has a list of its own,
    // and the others are stored with the state they leave.
    EXPECT_EQ(c->anyState.size(), 1u);
    // Run to Idle and Run to Jump.
    EXPECT_EQ(c->states[static_cast<size_t>(c->FindState("Run"))].transitions.size(), 2u);
}

TEST(AnimatorControllerReader, DocumentThatIsNotAnObjectIsRefused) {
    auto read = ReadAnimatorController(nlohmann::json::array({1, 2}), "animations/x.json");
    EXPECT_FALSE(read);
    // A fault in the document as a whole is reported at the path "/".
    EXPECT_NE(read.Error().find("animations/x.json: /: expected an object"), std::string::npos) << read.Error();
}

class AnimationFiles : public ::testing::Test {
protected:
    // The process id keeps parallel test processes apart and the counter keeps the tests of one
    // process apart, so no test sees another's files. The root has to be set before an animator
    // looks up its path.
    void SetUp() override {
        static int counter = 0;
        root = std::filesystem::temp_directory_path() /
               ("skipjack-anim-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root / "animations");
        rt.content.SetRoot(root.string());
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next line of the test runs. The folder must exist already.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(root / relative) << text;
    }
    std::filesystem::path root;
    Runtime rt;
};

TEST_F(AnimationFiles, EachFileIsReadOnceForEveryAnimatorThatNamesIt) {
    Write("animations/hero.json", animtest::CharacterMachine().dump());
    // The count is compared with its value before the step, so the test does not depend on what
    // was read earlier.
    int before = AnimationLibrary::Of(rt).FilesRead();
    std::vector<Animator*> animators;
    for (int i = 0; i < 3; ++i) {
        auto* a = rt.ActiveScene().CreateObject("Hero")->AddComponent<Animator>();
        a->controller = "animations/hero.json";
        animators.push_back(a);
    }
    rt.Step();
    EXPECT_EQ(AnimationLibrary::Of(rt).FilesRead(), before + 1);
    for (Animator* a : animators) EXPECT_TRUE(a->IsInState("Idle"));
    // Equal pointers show that the animators share one controller instead of holding equal copies.
    EXPECT_EQ(animators[0]->Controller(), animators[2]->Controller());
}

TEST_F(AnimationFiles, BrokenFileLogsOneLineAndLeavesAParameterStore) {
    Write("animations/broken.json", "{ \"clips\": { ");
    LogCapture log;
    auto* a = rt.ActiveScene().CreateObject("Hero")->AddComponent<Animator>();
    a->controller = "animations/broken.json";
    a->SetTrigger("jump");
    // Several steps are needed to show that a failed load does not log again in each frame.
    for (int i = 0; i < 5; ++i) rt.Step();
    EXPECT_EQ(log.Count("animations/broken.json"), 1u);
    EXPECT_TRUE(log.Contains("malformed JSON"));
    EXPECT_EQ(a->CurrentStateName(), "");
    // The trigger was set before the failed load and must survive it, so code that uses the
    // animator's parameters keeps working without a controller.
    EXPECT_TRUE(a->IsTriggerSet("jump"));
}

TEST_F(AnimationFiles, PathOutsideTheContentFolderIsRefused) {
    LogCapture log;
    auto* a = rt.ActiveScene().CreateObject("Hero")->AddComponent<Animator>();
    a->controller = "../secrets.json";
    rt.Step();
    // A null controller alone would not tell why the load failed, so the logged reason is checked
    // as well.
    EXPECT_TRUE(log.Contains("leaves the content folder"));
    EXPECT_EQ(a->Controller(), nullptr);
}

}  // namespace
