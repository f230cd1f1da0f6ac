/*
 * Checks two trigger areas that react to the player's entry: one calls a named method on its
 * targets, the other hides a group of monsters and shows it again. The message tests use small
 * components that publish a method by name and count the calls, so they show which components were
 * reached. Objects are moved by setting their position and then stepping, because contacts are
 * noticed only while frames run. The group tests count frames around the short delay before
 * hiding.
 */
#include "engine/reflect/Describer.h"
#include "game/enemies/special/DetectPlayerAndSendMessage.h"
#include "game/enemies/special/MonsterTriggerHelper.h"
#include "tests/game/enemies/special/SpecialScene.h"

namespace game::test {
namespace {

// Counts the calls it receives. Describe publishes the method under the name "Play", which lets a
// message held as a string find it.
class Receiver : public Component {
public:
    void Play() { ++plays; }
    void Describe(Describer& d) override { d.Method("Play", &Receiver::Play); }
    int plays = 0;
};

// Sits on a target but publishes only "Open", so a "Play" message must pass it by without harm.
class Bystander : public Component {
public:
    void Open() { ++opens; }
    void Describe(Describer& d) override { d.Method("Open", &Bystander::Open); }
    int opens = 0;
};

struct MessageCase {
    bool withTargets;
    bool enteredByPlayer;  // else by a moving object tagged "Player" without a character on it
    int calls;             // over the three receivers
    size_t sounds;
    // A fired area switches itself off; one that has not fired stays active and can still be
    // entered.
    bool activeAfter;
};

class SendMessageTest : public SpecialScene, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(SendMessageTest, ThePlayersEntryCallsTheMessageOnEveryComponentOfEveryTargetOnce) {
    const auto& c = GetParam();
    auto* area = Thing("BossTrigger", {10, 0.5f}, {2, 2}, true, "Triggers");
    auto* detect = area->AddComponent<DetectPlayerAndSendMessage>();
    detect->message = "Play";
    detect->detectSound = &clipA;
    detect->detectSoundVolume = 0.8f;
    auto* boss = SceneRef().CreateObject("Boss");
    auto* bossA = boss->AddComponent<Receiver>();
    auto* bossB = boss->AddComponent<Receiver>();
    auto* spawner = SceneRef().CreateObject("Spawner");
    auto* spawnerReceiver = spawner->AddComponent<Receiver>();
    auto* bystander = spawner->AddComponent<Bystander>();
    // The null entry in the middle must be skipped without stopping the loop before the spawner.
    if (c.withTargets) detect->Targets = {boss, nullptr, spawner};

    SceneObject* visitor = hero;
    // The decoy has the player's tag and layer but no Player component, so neither of those is
    // enough to fire the area.
    if (!c.enteredByPlayer) {
        visitor = Thing("Decoy", {20, 0.5f}, {0.8f, 1}, false, "Player");
        visitor->tag = "Player";
    }
    Step();
    // Only x changes, which keeps the visitor at its own height and inside the area, which spans y
    // -0.5 to 1.5.
    visitor->GetTransform().SetPosition(Vector3(10, visitor->GetTransform().Position().y, 0));
    Step(3);

    EXPECT_EQ(bossA->plays + bossB->plays + spawnerReceiver->plays, c.calls);
    if (c.calls) {
        // A sum of three could also come from one receiver called three times, so each is checked
        // by itself.
        EXPECT_TRUE(bossA->plays == 1 && bossB->plays == 1 && spawnerReceiver->plays == 1);
    }
    EXPECT_EQ(bystander->opens, 0);
    EXPECT_EQ(audio.CountPlays("attack"), c.sounds);
    if (c.sounds) {
        EXPECT_FLOAT_EQ(audio.LastPlay("attack")->volume, 0.8f);
    }
    EXPECT_EQ(area->ActiveSelf(), c.activeAfter);

    // Leaving and coming back changes nothing: the area fires once.
    visitor->GetTransform().SetPosition(Vector3(30, visitor->GetTransform().Position().y, 0));
    Step(2);
    visitor->GetTransform().SetPosition(Vector3(10, visitor->GetTransform().Position().y, 0));
    Step(2);
    EXPECT_EQ(bossA->plays + bossB->plays + spawnerReceiver->plays, c.calls);
}

// In order: a normal entry, an entry with no targets, which also leaves the sound unplayed and the
// area active, and an entry by the decoy.
INSTANTIATE_TEST_SUITE_P(Entries, SendMessageTest,
                         ::testing::Values(MessageCase{true, true, 3, 1, false},
                                           MessageCase{false, true, 0, 0, true},
                                           MessageCase{true, false, 0, 0, true}));

TEST_F(SpecialScene, ATargetDestroyedBeforeTheEntryIsSkippedAndItsSuccessorIsNotCalled) {
    auto* area = Thing("BossTrigger", {10, 0.5f}, {2, 2}, true, "Triggers");
    auto* detect = area->AddComponent<DetectPlayerAndSendMessage>();
    detect->message = "Play";
    auto* boss = SceneRef().CreateObject("Boss");
    boss->AddComponent<Receiver>();
    auto* spawner = SceneRef().CreateObject("Spawner");
    auto* spawnerReceiver = spawner->AddComponent<Receiver>();
    detect->Targets = {boss, spawner};
    Step();
    boss->Destroy();
    Step();
    // New objects may take the freed memory of the boss and of its receiver.
    std::vector<Receiver*> successors;
    // Each new object carries a Receiver, so a stale pointer that happened to land on reused
    // memory would show up as a counted call.
    for (int i = 0; i < 8; ++i) successors.push_back(SceneRef().CreateObject("Successor")->AddComponent<Receiver>());

    hero->GetTransform().SetPosition(Vector3(10, hero->GetTransform().Position().y, 0));
    Step(3);
    EXPECT_EQ(spawnerReceiver->plays, 1);
    for (Receiver* r : successors) EXPECT_EQ(r->plays, 0);
    EXPECT_FALSE(area->ActiveSelf());
}

class MonsterTriggerHelperTest : public SpecialScene {
protected:
    void SetUp() override {
        SpecialScene::SetUp();
        area = Thing("Ambush", {10, 0.5f}, {2, 2}, true, "Triggers");
        a = SceneRef().CreateObject("MonsterA");
        b = SceneRef().CreateObject("MonsterB");
        helper = area->AddComponent<MonsterTriggerHelper>();
        helper->Monsters = {a, nullptr, b};
    }
    // Shown and Hidden each require both monsters to agree, so a half-hidden group satisfies
    // neither.
    bool Shown() const { return a->ActiveSelf() && b->ActiveSelf(); }
    bool Hidden() const { return !a->ActiveSelf() && !b->ActiveSelf(); }

    SceneObject* area = nullptr;
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
    MonsterTriggerHelper* helper = nullptr;
};

TEST_F(MonsterTriggerHelperTest, TheGroupHidesATenthOfASecondAfterStartAndShowsOnEntry) {
    // The helper was added after the base scene had already stepped, so its delay starts with
    // these frames. A tenth of a second is 6 frames: still shown after 5, hidden after 7.
    Step(5);
    EXPECT_TRUE(Shown()) << "still there while everything registers with its checkpoint";
    Step(2);
    EXPECT_TRUE(Hidden());
    MoveHeroTo(10);
    Step(2);
    EXPECT_TRUE(Shown());
}

TEST_F(MonsterTriggerHelperTest, ARespawnHidesTheGroupAgainAfterItsOwnResets) {
    Step(7);
    MoveHeroTo(10);
    Step(2);
    ASSERT_TRUE(Shown());
    // The hero leaves the area first, so that standing in it cannot show the group again after the
    // respawn.
    MoveHeroTo(0);
    Step();
    helper->OnPlayerRespawnInThisCheckPoint(nullptr, player);
    // The respawn starts the same delay anew: 5 frames still shown, 7 hidden.
    Step(5);
    EXPECT_TRUE(Shown());
    Step(2);
    EXPECT_TRUE(Hidden());
}

}  // namespace
}  // namespace game::test
