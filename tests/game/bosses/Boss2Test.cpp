/*
 * Checks a BOSS_2 that stays in place and throws: the rhythm of its throws, the stone a throw
 * creates, and its death on the tenth hit. Play() starts the rhythm, which shows only as the
 * "Attack" trigger, while ThrowStone() creates the stone, so the two are tested apart. The fixture
 * supplies a hand object as the throwing point and a bare stone template.
 */
#include "game/bosses/BOSS_2.h"
#include "tests/game/bosses/BossScene.h"

namespace game::test {
namespace {

class Boss2Test : public BossScene {
protected:
    void SetUp() override {
        BossScene::SetUp();
        boss = Boss<BOSS_2>({8, 0});
        auto* hand = SceneRef().CreateObject("Hand");
        hand->GetTransform().SetPosition(Vector3(7, 2, 0));
        boss->attackPoint = hand;
        boss->Stone = rt.content.AddTemplate("templates/TestStone", nlohmann::json::parse(R"({"name": "TestStone"})"));
        Step();
    }
    // Finds stones by the template's name among the root objects, leaving out those already
    // destroyed.
    int Stones() {
        int n = 0;
        for (auto* o : SceneRef().RootObjects())
            if (o->name == "TestStone" && !o->IsDestroyed()) ++n;
        return n;
    }
    BOSS_2* boss = nullptr;
};

TEST_F(Boss2Test, PlayThrowsAtOnceThenEveryTwoToFourSecondsUntilTheGameStopsPlaying) {
    boss->Play();
    EXPECT_TRUE(Fired(*boss, "Attack"));
    std::vector<int> gaps;
    int since = 0;
    // With gaps of at most four seconds, twenty seconds leave room for the five gaps required
    // below. The throw made by Play() itself was consumed before counting began.
    for (int f = 0; f < Frames(20); ++f) {
        Step();
        ++since;
        if (Fired(*boss, "Attack")) {
            gaps.push_back(since);
            since = 0;
        }
    }
    ASSERT_GE(gaps.size(), 5u);
    for (int g : gaps) {
        EXPECT_GE(g, Frames(2) - 1);
        EXPECT_LE(g, Frames(4) + 1);
    }

    gm->GameOver();
    // This is longer than the longest gap of four seconds, so the pending wait runs out while the
    // game is not playing. Starting the game again afterwards must not revive the rhythm.
    StepSeconds(4.5f);
    Fired(*boss, "Attack");  // a throw may have been due before the wait ended
    gm->StartGame();
    StepSeconds(10);
    EXPECT_FALSE(Fired(*boss, "Attack")) << "the rhythm ended for good";
}

TEST_F(Boss2Test, AThrowIsOneStoneAtTheAttackPoint) {
    boss->ThrowStone();
    ASSERT_EQ(Stones(), 1);
    for (auto* o : SceneRef().RootObjects())
        if (o->name == "TestStone") {
            EXPECT_EQ(Pos(o), Vector2(7, 2));
        }
}

struct Boss2HitCase {
    float damage;
    bool withBar;
};
class Boss2HitTest : public Boss2Test, public ::testing::WithParamInterface<Boss2HitCase> {};

TEST_P(Boss2HitTest, EveryHitCostsTheSameAndTheTenthFinishesTheLevelWithTheBossHeldInPlace) {
    HealthBarEnemy* bar = GetParam().withBar ? Bar() : nullptr;
    boss->HealthBar = bar;
    boss->deadSound = &clipB;
    boss->Start();
    boss->Play();
    // Nine hits of 10 leave 10 health, whether the damage passed is 1 or 1000.
    for (int i = 0; i < 9; ++i) boss->TakeDamage(GetParam().damage, {}, hero, {});
    EXPECT_FALSE(boss->IsDead());
    EXPECT_FALSE(Fired(*boss, "Dead"));
    boss->TakeDamage(GetParam().damage, {}, hero, {});
    EXPECT_TRUE(boss->IsDead());
    EXPECT_TRUE(Fired(*boss, "Dead"));
    EXPECT_EQ(gm->State(), GameState::Finish);
    EXPECT_TRUE(boss->GetComponent<engine::Body>()->IsKinematic());
    EXPECT_FALSE(boss->GetComponent<engine::BoxCollider2D>()->Enabled());
    EXPECT_EQ(audio.CountPlays("dead"), 1u);
    if (bar) {
        EXPECT_FLOAT_EQ(bar->currentHealth, 0);
        EXPECT_FALSE(bar->GameObject().ActiveSelf());
    }
    // A hit on the dead boss must neither play the sound again nor take the health below 0.
    boss->TakeDamage(1, {}, hero, {});
    EXPECT_EQ(audio.CountPlays("dead"), 1u);
    EXPECT_FLOAT_EQ(boss->health, 0);
}

INSTANTIATE_TEST_SUITE_P(Damages, Boss2HitTest, ::testing::Values(Boss2HitCase{1, true}, Boss2HitCase{1000, false}));

}  // namespace
}  // namespace game::test
