/*
 * Steps a Runtime frame by frame and compares the calls its components receive with the expected
 * ones. Recorder components write their calls into the shared journal; Take hands over what has
 * gathered and empties it, so a check sees just the calls since the last one. Make builds a
 * labelled Recorder, and the tests then activate, destroy or carry over its object.
 */
#include "Recorder.h"

#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "tests/Succeeded.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is shared by the whole process, so lines of an earlier test could still be
        // in it.
        Journal().clear();
        rt.registry.Register<Recorder>("Recorder");
    }
    Recorder* Make(const char* label, SceneObject* parent = nullptr) {
        // Dormant creation holds Awake back until Awaken, which leaves time to set the label;
        // otherwise the first line would read "Awake R".
        auto* o = rt.ActiveScene().CreateObject(label, parent, /*dormant=*/true);
        auto* r = o->AddComponent<Recorder>();
        r->label = label;
        rt.ActiveScene().Awaken(*o);
        return r;
    }
    std::vector<std::string> Take() {
        auto j = Journal();
        Journal().clear();
        return j;
    }
    Runtime rt;
};

TEST_F(LifecycleTest, FrameOrderOfANewComponent) {
    Make("A");
    EXPECT_EQ(Take(), (std::vector<std::string>{"Awake A", "OnEnable A"}));
    // Start waits for the first frame after waking and comes just before the first Update.
    rt.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Start A", "Update A", "LateUpdate A"}));
    rt.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Update A", "LateUpdate A"}));
}

TEST_F(LifecycleTest, UpdatesOfAllComponentsComeBeforeAnyLateUpdate) {
    Make("A");
    Make("B");
    rt.Step();
    Take();
    rt.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Update A", "Update B", "LateUpdate A", "LateUpdate B"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    auto* o = rt.ActiveScene().CreateObject("Sleeper", nullptr, /*dormant=*/true);
    // Switched off before Awaken, so neither waking nor a frame calls anything. The first
    // activation then brings Awake; switching off and on again repeats only OnDisable and
    // OnEnable, and Start still runs once, in the next frame.
    o->SetActive(false);
    o->AddComponent<Recorder>()->label = "S";
    rt.ActiveScene().Awaken(*o);
    rt.Step();
    EXPECT_TRUE(Take().empty());
    o->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Awake S", "OnEnable S"}));
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"OnDisable S", "OnEnable S"}));
    rt.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Start S", "Update S", "LateUpdate S"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsChildren) {
    auto* parent = Make("P");
    Make("C", &parent->GameObject());
    rt.Step();
    Take();
    parent->GameObject().SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"OnDisable P", "OnDisable C"}));
    rt.Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesGoStale) {
    auto* r = Make("A");
    rt.Step();
    Take();
    Ref<Recorder> handle(r);
    Ref<SceneObject> objectHandle(&r->GameObject());
    r->GameObject().Destroy();
    EXPECT_TRUE(handle) << "still there until the frame ends";
    EXPECT_TRUE(Take().empty());
    // The object goes in this frame without an Update: the journal holds just the two closing
    // calls.
    rt.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"OnDisable A", "OnDestroy A"}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(objectHandle);
    EXPECT_EQ(handle.Get(), nullptr);
    // A new object may reuse the slot; the old handle must stay absent.
    Make("B");
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DestroyedObjectGetsNoMoreUpdates) {
    auto* r = Make("A");
    rt.Step();
    Take();
    r->GameObject().Destroy();
    rt.Step();
    auto j = Take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "Update A"), 0);
}

TEST_F(LifecycleTest, DestroyAfterADelayInGameTime) {
    auto* r = Make("A");
    r->recordFrames = false;
    Ref<Recorder> handle(r);
    r->GameObject().Destroy(0.5f);
    // 29 steps must leave the object alive and 31 must have ended it. This fits steps of 1/60 s:
    // 0.5 s is 30 frames, and the 31st leaves room for float rounding.
    for (int i = 0; i < 29; ++i) rt.Step();
    EXPECT_TRUE(handle);
    rt.Step();
    rt.Step();
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, FindInSceneSeesActiveObjectsOnly) {
    auto* r = Make("A");
    EXPECT_EQ(rt.ActiveScene().FindObjectOfType<Recorder>(), r);
    r->GameObject().SetActive(false);
    EXPECT_EQ(rt.ActiveScene().FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, CallByNameReachesDescribedMethodsOnly) {
    auto* r = Make("A");
    Take();
    EXPECT_TRUE(r->CallMethod("Ping"));
    EXPECT_FALSE(r->CallMethod("NoSuchMethod"));
    // SendMessage returns how many components took the call. Together with the CallMethod above
    // that makes two Ping lines; the unknown name adds none.
    EXPECT_EQ(r->GameObject().SendMessage("Ping"), 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Ping A", "Ping A"}));
}

TEST_F(LifecycleTest, KeptObjectsSurviveASceneChange) {
    auto* kept = Make("K");
    kept->GameObject().DontDestroyOnLoad();
    Make("Gone");
    rt.Step();
    Take();
    // The change of scene happens inside this call, without a Step. The kept object gets no
    // callbacks: it is the same instance, now belonging to the new scene.
    ASSERT_TRUE(Succeeded(rt.LoadSceneFromDocument({{"objects", nlohmann::json::array()}}, "next.json", "Next")));
    auto j = Take();
    EXPECT_EQ(j, (std::vector<std::string>{"OnDisable Gone", "OnDestroy Gone"}));
    EXPECT_EQ(rt.ActiveScene().Name(), "Next");
    EXPECT_EQ(rt.ActiveScene().FindObjectOfType<Recorder>(), kept);
    EXPECT_EQ(&kept->GetScene(), &rt.ActiveScene());
}

}  // namespace

namespace {

TEST(RuntimeEnd, KeptObjectsAreDestroyedWithCallbacksWhenTheRunEnds) {
    Journal().clear();
    {
        Runtime rt;
        auto* o = rt.ActiveScene().CreateObject("Kept", nullptr, true);
        o->AddComponent<Recorder>()->label = "K";
        rt.ActiveScene().Awaken(*o);
        o->DontDestroyOnLoad();
        rt.Step();
        // Emptied before the Runtime leaves its scope, so what remains is written while it is
        // being destroyed.
        Journal().clear();
    }
    EXPECT_EQ(Journal(), (std::vector<std::string>{"OnDisable K", "OnDestroy K"}));
}

}  // namespace
