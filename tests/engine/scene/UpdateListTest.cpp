// The scene's Update and LateUpdate passes skip components without hooks of their own; these tests check
// that skipping never drops a component that has one, nor changes the order of calls.
#include "Recorder.h"

#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "tests/Succeeded.h"

#include <functional>

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

class Plain : public Component {};

/// Runs `action` once, in its Update of the given frame.
class ActOnUpdate : public Component {
public:
    int frame = 0;
    std::function<void()> action;
    void Update() override {
        if (++frame == 2 && action) action();
    }
};

class UpdateListTest : public ::testing::Test {
protected:
    SceneObject* Make(const char* name) {
        auto* o = rt.ActiveScene().CreateObject(name);
        o->AddComponent<Plain>();
        return o;
    }
    static Recorder* Record(SceneObject* o) {
        auto* r = o->AddComponent<Recorder>();
        r->label = o->name;
        return r;
    }
    std::vector<std::string> Frame() {
        Journal().clear();
        rt.Step();
        auto j = Journal();
        Journal().clear();
        return j;
    }
    void SetUp() override { Journal().clear(); }
    Runtime rt;
};

TEST_F(UpdateListTest, AnOlderObjectGivenAHookMidPassIsCalledFromTheNextFrameInCreationOrder) {
    SceneObject* a = Make("A");
    SceneObject* b = Make("B");
    Record(b);
    auto* adder = b->AddComponent<ActOnUpdate>();
    adder->action = [&] { Record(a); };
    rt.Run(3);  // A, with no hook, has left the lists; in frame 2 B's Update gives it a Recorder
    EXPECT_EQ(Frame(), (std::vector<std::string>{"Update A", "Update B", "LateUpdate A", "LateUpdate B"}));
}

TEST_F(UpdateListTest, ComponentsSkippedWhileDisabledOrInactiveAreCalledAgain) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&, bool)> set;
    };
    const Case cases[] = {
        {"component disabled", [](SceneObject& o, bool on) { o.GetComponent<Recorder>()->SetEnabled(on); }},
        {"object inactive", [](SceneObject& o, bool on) { o.SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* first = Make("First");
        Record(first);
        SceneObject* second = Make("Second");
        Record(second);
        rt.Run(2);
        c.set(*first, false);
        rt.Run(3);
        EXPECT_EQ(Frame(), (std::vector<std::string>{"Update Second", "LateUpdate Second"}));
        c.set(*first, true);
        EXPECT_EQ(Frame(), (std::vector<std::string>{"Update First", "Update Second", "LateUpdate First",
                                                     "LateUpdate Second"}));
        first->Destroy();
        second->Destroy();
        rt.Step();
    }
}

TEST_F(UpdateListTest, DestroyingListedObjectsAndJoiningOnesInOneFrameLeavesTheRestCalled) {
    SceneObject* gone = Make("Gone");
    Record(gone);
    SceneObject* stays = Make("Stays");
    Record(stays);
    rt.Run(2);
    gone->Destroy();
    Record(Make("New"))->GameObject().Destroy();  // joins and goes before any pass saw it
    rt.Step();
    EXPECT_EQ(Frame(), (std::vector<std::string>{"Update Stays", "LateUpdate Stays"}));
}

TEST_F(UpdateListTest, AKeptObjectGoesOnUpdatingInTheNextScene) {
    SceneObject* kept = Make("K");
    Record(kept);
    kept->DontDestroyOnLoad();
    Record(Make("Gone"));
    rt.Run(2);
    ASSERT_TRUE(Succeeded(rt.LoadSceneFromDocument({{"objects", nlohmann::json::array()}}, "next.json", "Next")));
    Record(Make("Fresh"));
    Frame();  // Fresh starts
    EXPECT_EQ(Frame(), (std::vector<std::string>{"Update K", "Update Fresh", "LateUpdate K", "LateUpdate Fresh"}));
}

}  // namespace
