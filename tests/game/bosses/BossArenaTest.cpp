// The second and third bosses in their levels (World 2-5, World 3-5), from their templates: the thrower's
// animation throws real stones, and the flyer dives at a speed the player can outrun.
#include "engine/scene/Runtime.h"
#include "engine/storage/StoredSettings.h"
#include "game/RegisterGame.h"
#include "game/bosses/BOSS_2.h"
#include "game/bosses/BOSS_3.h"
#include "game/core/GameManager.h"
#include "game/core/Prefs.h"
#include "game/enemies/special/ChasingStone.h"
#include "game/player/Player.h"

#include <gtest/gtest.h>

#include "BuildPaths.h"
#include "tests/Succeeded.h"

namespace game::test {
namespace {

class BossArena : public ::testing::Test {
protected:
    void Load(const std::string& scene) {
        rt.settings = settings.get();
        ASSERT_TRUE(Succeeded(rt.content.LoadProject()));
        RegisterGame(rt);
        ASSERT_TRUE(Succeeded(rt.LoadSceneNow(scene)));
    }
    /// Steps up to `seconds` until `done` holds; true when it did.
    template <class F> bool RunUntil(F done, float seconds) {
        for (int f = 0; f < int(seconds * 60); ++f) {
            rt.Step();
            if (done()) return true;
        }
        return false;
    }

    std::unique_ptr<engine::StoredSettings> settings = engine::StoredSettings::InMemory();
    engine::Runtime rt{SKIPJACK_SOURCE_CONTENT};
};

TEST_F(BossArena, TheThrowersAnimationThrowsStonesAtThePlayer) {
    Load("World 2-5");
    auto* boss = rt.ActiveScene().FindObjectOfType<BOSS_2>();
    ASSERT_NE(boss, nullptr);
    rt.Step(30);
    boss->Play();  // as the fight's trigger does when the player walks in
    ChasingStone* stone = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (stone = rt.ActiveScene().FindObjectOfType<ChasingStone>()) != nullptr; }, 8));
    rt.Step(2);
    EXPECT_LT(stone->direction.x, 0) << "toward the player, left of the boss";
}

TEST_F(BossArena, TheFlyerDivesAtTheStandingPlayerSlowerThanThePlayerRuns) {
    Load("World 3-5");
    auto* boss = rt.ActiveScene().FindObjectOfType<BOSS_3>();
    ASSERT_NE(boss, nullptr);
    boss->Play();  // as the fight trigger at the keep's door does
    EXPECT_GT(boss->speedAttack, 0) << "a dive that moves";
    ASSERT_NE(GameManager::Instance, nullptr);
    ASSERT_NE(GameManager::Instance->Player, nullptr);
    EXPECT_LT(boss->speedAttack, GameManager::Instance->Player->moveSpeed) << "and that can be outrun";
    ASSERT_TRUE(RunUntil([&] { return boss->IsDiving(); }, boss->attackMax + 3));
    EXPECT_TRUE(RunUntil([&] { return boss->IsRetreating(); }, 10)) << "it reaches the player and flies back up";
}

}  // namespace
}  // namespace game::test
