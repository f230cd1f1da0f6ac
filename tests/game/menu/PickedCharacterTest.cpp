// A character bought and picked on the character page is the one the levels spawn, in this run and in a
// later run of the program on the same data folder.
#include "tests/game/menu/MenuPagesFixture.h"

#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "tests/Succeeded.h"

namespace menupages {
namespace {

class PickedCharacter : public MenuPagesFixture {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("skipjack-picked-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
    }
    void TearDown() override {
        MenuPagesFixture::TearDown();
        std::filesystem::remove_all(folder);
    }
    std::unique_ptr<engine::StoredSettings> Store() { return engine::StoredSettings::Open((folder / "settings.db").string()); }
    /// World 1-1 in the running program: its player character.
    game::Player* PlayLevel() {
        EXPECT_TRUE(Succeeded(rt->LoadSceneNow("World 1-1")));
        Frame();
        return game::GameManager::Instance ? game::GameManager::Instance->Player : nullptr;
    }
    /// Gunners strike and jump once; the all-rounder shoots and jumps twice.
    static bool IsGunner(const game::Player* p) { return p && p->allowMeleeAttack && p->numberOfJumpMax == 1; }

    std::filesystem::path folder;
};

TEST_F(PickedCharacter, TheLevelsSpawnThePickAndItSurvivesARestart) {
    auto store = Store();
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("Coins", 600);
    Load({"CharacterChoose"}, false, 1280, 720, std::move(store));
    Tap("CharacterChoose/Cards/Card3");  // buys
    Tap("CharacterChoose/Cards/Card3");  // picks
    ASSERT_EQ(settings->GetInt("choosenCharacterID", 1), 3);
    EXPECT_TRUE(IsGunner(PlayLevel())) << "the holder carries the pick into the level";

    // The program ends (its runtime and store go) and starts again on the same data folder.
    rt.reset();
    settings.reset();
    Load({}, false, 1280, 720, Store());
    EXPECT_TRUE(IsGunner(PlayLevel())) << "the new run's holder resolves the stored pick";
    EXPECT_EQ(settings->GetInt("Coins", -1), 0);
}

TEST_F(PickedCharacter, WithoutAPickTheLevelKeepsItsOwnCharacter) {
    Load({}, false, 1280, 720, Store());
    game::Player* player = PlayLevel();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(IsGunner(player));
    EXPECT_EQ(player->numberOfJumpMax, 2);
}

}  // namespace
}  // namespace menupages
