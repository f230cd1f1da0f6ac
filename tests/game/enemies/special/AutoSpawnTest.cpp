/*
 * Checks how a spawner makes copies of its templates one after another, each after a random wait,
 * until a maximum is reached or the game is no longer being played. The templates carry a marker
 * component, so counting markers counts copies, and each marker's birth time gives the interval.
 * Play starts a chain, whether it is called directly, at start-up or through a trigger area's
 * message. Tests must set the spawner's fields before they step the scene.
 */
#include "game/enemies/special/AutoSpawn.h"
#include "game/enemies/special/DetectPlayerAndSendMessage.h"
#include "tests/game/enemies/special/SpecialScene.h"

#include <nlohmann/json.hpp>

namespace game::test {
namespace {

/// Notes the game time at which each copy appears.
class SpawnMarker : public Component {
public:
    void Awake() override { bornAt = Time().time; }
    float bornAt = 0;
};

class AutoSpawnTest : public SpecialScene {
protected:
    void SetUp() override {
        SpecialScene::SetUp();
        // The templates name this component as a string, so it must be registered before the first
        // copy is made.
        rt.registry.Register<SpawnMarker>("SpawnMarker");
        auto* o = SceneRef().CreateObject("Spawner");
        o->GetTransform().SetPosition(Vector3(4, 2, 0));
        spawner = o->AddComponent<AutoSpawn>();
        spawner->SpawnObjects = {&copyA, &copyB};
        // Equal bounds turn the random wait into a fixed 0.5 s.
        spawner->TimeMin = spawner->TimeMax = 0.5f;
        spawner->spawnSound = &clipA;
    }
    std::vector<SpawnMarker*> Copies() const { return rt.ActiveScene().FindObjectsOfType<SpawnMarker>(); }

    // The spawner holds pointers to these templates, so they live in the fixture for the whole
    // test.
    engine::Template copyA{"templates/CopyA", nlohmann::json::parse(
        R"({"name": "CopyA", "components": [{"type": "SpawnMarker"}]})")};
    engine::Template copyB{"templates/CopyB", nlohmann::json::parse(
        R"({"name": "CopyB", "components": [{"type": "SpawnMarker"}]})")};
    AutoSpawn* spawner = nullptr;
};

struct ChainCase {
    int maxItemsSpawned;
    int leavePlayingAfter;  // copies made before the game leaves Playing; 0: it stays
                            // (the state is read right after each copy, so the one already due still comes)
    int copies;
};

class AutoSpawnChainTest : public AutoSpawnTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(AutoSpawnChainTest, TheChainRunsToMaxItemsSpawnedWhilePlaying) {
    const auto& c = GetParam();
    spawner->maxItemsSpawned = c.maxItemsSpawned;
    spawner->Play();
    // 360 frames are 6 s, while the longest chain needs about 3.5 s (7 copies, 0.5 s apart). The
    // rest of the time would reveal a copy too many.
    for (int i = 0; i < 12 * 30; ++i) {
        Step();
        // The count stays the same for many frames; the check of the state makes sure that
        // GameOver is called only once.
        if (c.leavePlayingAfter && int(Copies().size()) == c.leavePlayingAfter && gm->State() == GameState::Playing)
            gm->GameOver();
    }
    EXPECT_EQ(int(Copies().size()), c.copies);
    EXPECT_EQ(spawner->Counter(), c.copies);
    EXPECT_EQ(int(audio.CountPlays("attack")), c.copies);
}

// In {7, 3, 4} the game ends after the third copy, but the fourth is already waiting and still
// comes. A maximum of 0 or -2 gives one copy too, because the limit only decides whether another
// one follows.
INSTANTIATE_TEST_SUITE_P(Chains, AutoSpawnChainTest,
                         ::testing::Values(ChainCase{7, 0, 7}, ChainCase{7, 3, 4}, ChainCase{1, 0, 1},
                                           ChainCase{0, 0, 1}, ChainCase{-2, 0, 1}));

TEST_F(AutoSpawnTest, CopiesComeAtRandomIntervalsWithinTheBoundsAtTheSpawner) {
    spawner->TimeMin = 1;
    spawner->TimeMax = 2;
    spawner->maxItemsSpawned = 6;
    float start = rt.clock.time;
    spawner->Play();
    // Six waits of at most 2 s take 12 s, so all copies are there after 13 s.
    StepSeconds(13);
    auto copies = Copies();
    ASSERT_EQ(copies.size(), 6u);
    float previous = start;
    // Relies on the markers being returned in order of birth. The first wait is measured from
    // Play, and the upper bound allows two frames of delay.
    for (auto* copy : copies) {
        EXPECT_GE(copy->bornAt - previous, 1 - 1e-3f);
        EXPECT_LE(copy->bornAt - previous, 2 + 2.0f / 60);
        previous = copy->bornAt;
        EXPECT_EQ(Pos(&copy->GameObject()), Vector2(4, 2));
        EXPECT_EQ(copy->GetTransform().Rotation(), 0);
    }
}

TEST_F(AutoSpawnTest, NotPlayingTheFirstCopyStillComesAndEndsTheChain) {
    gm->GameOver();
    spawner->Play();
    StepSeconds(5);
    EXPECT_EQ(Copies().size(), 1u);
}

TEST_F(AutoSpawnTest, ALaterPlayAfterAFinishedChainMakesExactlyOneMore) {
    spawner->maxItemsSpawned = 2;
    spawner->Play();
    StepSeconds(3);
    ASSERT_EQ(Copies().size(), 2u);
    spawner->Play();
    StepSeconds(3);
    // One more, not two: the counter carries on from the first chain, so the third copy is already
    // past the maximum of 2 and nothing follows it.
    EXPECT_EQ(Copies().size(), 3u);
}

TEST_F(AutoSpawnTest, AutoSpawnPlaysAtStartUpAndATriggerAreaCanStartIt) {
    auto* selfStarting = SceneRef().CreateObject("SelfStarting")->AddComponent<AutoSpawn>();
    selfStarting->SpawnObjects = {&copyA};
    // Set after AddComponent and still obeyed, since start-up only runs with the next step.
    selfStarting->autoSpawn = true;
    selfStarting->maxItemsSpawned = 1;
    selfStarting->TimeMin = selfStarting->TimeMax = 0.5f;

    auto* area = Thing("SpawnTrigger", {10, 0.5f}, {2, 2}, true, "Triggers")->AddComponent<DetectPlayerAndSendMessage>();
    area->Targets = {&spawner->GameObject()};
    // The area calls Play on its targets by this name.
    area->message = "Play";
    spawner->maxItemsSpawned = 2;
    StepSeconds(1);
    EXPECT_EQ(Copies().size(), 1u) << "only the self-starting spawner";
    MoveHeroTo(10);
    StepSeconds(1.1f);
    // One copy from the self-starting spawner and two from the triggered one, whose two waits of
    // 0.5 s fit into the 1.1 s.
    EXPECT_EQ(Copies().size(), 3u);
}

}  // namespace
}  // namespace game::test
