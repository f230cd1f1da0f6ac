// Enemies as respawn listeners of a real level flow: each belongs to the checkpoint at or left of it, and a
// continue from a checkpoint restores only that checkpoint's enemies.
#include "game/core/CheckPoint.h"
#include "game/core/LevelManager.h"
#include "game/enemies/MonsterSimpleAI.h"
#include "tests/game/enemies/EnemyScene.h"

namespace game::test {
namespace {

class EnemyCheckpointTest : public EnemyScene {
protected:
    void SetUp() override {
        MakeLevel(1);
        for (float x : {0.0f, 20.0f}) {
            auto* c = Scene().CreateObject(x == 0 ? "Start" : "Middle");
            c->GetTransform().SetPosition({x, 1, 0});
            c->AddComponent<CheckPoint>();
        }
        beforeAll = Enemy<MonsterSimpleAI>({-5, 0.5f});
        first = Enemy<MonsterSimpleAI>({5, 0.5f});
        second = Enemy<MonsterSimpleAI>({25, 0.5f});
        Scene().CreateObject("Level")->AddComponent<LevelManager>();
        Step(10);  // the level manager places the player at the first checkpoint after 0.1 s
        gm->StartGame();
    }
    void Kill(EnemyAI& e) { e.TakeDamage(1, {0, 0}, Instigator(), Pos(e)); }

    MonsterSimpleAI* beforeAll = nullptr;
    MonsterSimpleAI* first = nullptr;
    MonsterSimpleAI* second = nullptr;
};

TEST_F(EnemyCheckpointTest, ContinuingRestoresTheEnemiesOfThatCheckpointOnly) {
    player->GetTransform().SetPosition({21, 0.5f, 0});
    Step(2);  // passes "Middle"
    for (auto* e : {beforeAll, first, second}) Kill(*e);
    Step(60);
    ASSERT_LT(Pos(*second).y, -1) << "dead walkers fall out of the level";

    LevelManager::Instance->KillPlayer();
    gm->GotoCheckPoint();
    EXPECT_FALSE(second->isDead);
    EXPECT_EQ(Pos(*second), Vector2(25, 0.5f));
    EXPECT_TRUE(second->controller->HandlePhysic);
    EXPECT_TRUE(first->isDead) << "belongs to the first checkpoint";
    EXPECT_TRUE(beforeAll->isDead) << "left of every checkpoint: never reset";

    Step(30);
    EXPECT_NEAR(Pos(*second).y, 0.5f, 1e-3f) << "stands on the floor again";
    EXPECT_LT(Pos(*second).x, 24.5f) << "and walks left";
}

}  // namespace
}  // namespace game::test
