/*
 * Checks that touching the finish flag with the player wins the level, and that other colliders
 * leave the game alone. Each test gets a new scene with a player, a rock and a game manager well
 * away from a flag at x = 10, then moves one of them onto it. Contacts are found during a step, so
 * every move is followed by one before the result is read from the game manager, the player and
 * the sprite.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/GameFinishFlag.h"
#include "game/core/GameManager.h"
#include "game/core/Prefs.h"
#include "game/player/Controller2D.h"
#include "game/player/Player.h"

#include <gtest/gtest.h>

#include <memory>

namespace game {
namespace {

// Stands in for the flag's sprite renderer: the flag hides whatever is registered under that name.
class FakeSprite : public Component {};

class FinishFlagTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt.settings = settings.get();
        auto* p = Scene().CreateObject("Player");
        p->AddComponent<engine::BoxCollider2D>();
        p->AddComponent<Controller2D>();
        player = p->AddComponent<Player>();
        player->maxJumpHeight = 0;
        player->GetTransform().SetPosition(Vector3(0, 0, 0));

        rock = Scene().CreateObject("Rock");
        rock->AddComponent<engine::BoxCollider2D>();
        rock->GetTransform().SetPosition(Vector3(0, 5, 0));

        gm = Scene().CreateObject("GameManager")->AddComponent<GameManager>();
        auto* f = Scene().CreateObject("Flag");
        f->GetTransform().SetPosition(Vector3(10, 0, 0));
        flagBox = f->AddComponent<engine::BoxCollider2D>();
        flag = f->AddComponent<GameFinishFlag>();
        sprite = static_cast<FakeSprite*>(f->AddComponent(std::make_unique<FakeSprite>(), "SpriteRenderer"));
        // The first step gives the flag its first run, which is when it turns its collider into a
        // trigger.
        rt.Step();
    }
    engine::Scene& Scene() { return rt.ActiveScene(); }

    // Declared before the runtime, so it is destroyed after it and the runtime's pointer stays
    // valid to the end.
    std::unique_ptr<engine::StoredSettings> settings = engine::StoredSettings::InMemory();
    engine::Runtime rt;
    Player* player = nullptr;
    SceneObject* rock = nullptr;
    GameManager* gm = nullptr;
    engine::BoxCollider2D* flagBox = nullptr;
    GameFinishFlag* flag = nullptr;
    FakeSprite* sprite = nullptr;
};

TEST_F(FinishFlagTest, BecomesATriggerWhenItFirstRuns) { EXPECT_TRUE(flagBox->isTrigger); }

TEST_F(FinishFlagTest, OtherCollidersDoNothing) {
    rock->GetTransform().SetPosition(Vector3(10, 0.2f, 0));
    rt.Run(5);
    // Without this contact the checks below would pass even if the flag reacted to everything.
    ASSERT_EQ(engine::PhysicsWorld::Of(Scene()).ContactCount(), 1u) << "the rock does touch the flag";
    EXPECT_EQ(gm->State(), GameState::Menu);
    EXPECT_TRUE(sprite->Enabled());
    EXPECT_FALSE(player->isFinish);
}

TEST_F(FinishFlagTest, ThePlayerTouchingItWinsTheLevelOnce) {
    gm->StartGame();
    gm->Coin = 9;
    player->GetTransform().SetPosition(Vector3(9.5f, 0, 0));
    rt.Step();
    EXPECT_EQ(gm->State(), GameState::Finish);
    EXPECT_TRUE(player->isFinish);
    EXPECT_FALSE(sprite->Enabled());
    EXPECT_EQ(gm->SavedCoins(), 9);

    // A second touch, after leaving it, changes nothing more.
    player->GetTransform().SetPosition(Vector3(0, 0, 0));
    // A step with the player away ends the contact, so the next move counts as a new touch.
    rt.Step();
    // A second win would save 50 instead of 9.
    gm->Coin = 50;
    player->GetTransform().SetPosition(Vector3(10, 0, 0));
    rt.Step();
    EXPECT_EQ(gm->SavedCoins(), 9);
}

}  // namespace
}  // namespace game
