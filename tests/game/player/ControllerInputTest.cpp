/*
 * Checks ControllerInput in a small JSON-built scene holding a game manager, a hero, a fire button
 * and the controls. SetUp runs one frame before it fetches the two pointers the tests share. From
 * there each test changes GameManager or Player state and reads the effect, at once from the
 * player's input or, for the button's active flag, after one more frame.
 */
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/GameManager.h"
#include "game/core/Prefs.h"
#include "game/player/ControllerInput.h"
#include "game/player/Player.h"
#include "game/player/RangeAttack.h"
#include "game/RegisterGame.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "tests/Succeeded.h"

using namespace game;

namespace {

class ControllerInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt.settings = settings.get();
        RegisterGame(rt);
        ASSERT_TRUE(Succeeded(rt.LoadSceneFromDocument(nlohmann::json::parse(R"({"objects": [
            {"name": "Game", "components": [{"type": "GameManager"}]},
            {"name": "Hero", "components": [{"type": "BoxCollider2D"}, {"type": "Controller2D"}, {"type": "Player"}]},
            {"name": "FireButton"},
            {"name": "Controls", "components": [{"type": "ControllerInput", "rangeAttack": "FireButton"}]}
        ]})"), "level.json", "World 1-1")));
        rt.Step();
        controls = rt.ActiveScene().FindObjectOfType<ControllerInput>();
        player = GameManager::Instance->Player;
    }

    // Declared before rt so that it is destroyed after it: rt holds only the raw pointer set in
    // SetUp.
    std::unique_ptr<engine::StoredSettings> settings = engine::StoredSettings::InMemory();
    engine::Runtime rt;
    ControllerInput* controls = nullptr;
    Player* player = nullptr;
};

TEST_F(ControllerInputTest, ControlsDoNothingUntilPlaying) {
    controls->MoveRight();
    EXPECT_EQ(player->input.x, 0) << "start screen: state Menu";
    GameManager::Instance->StartGame();
    controls->MoveRight();
    EXPECT_GT(player->input.x, 0);
    GameManager::Instance->GameOver();
    // Left is pressed here because x is still positive from the last accepted press; a second
    // press to the right would leave it positive whether ignored or not.
    controls->MoveLeft();
    EXPECT_GT(player->input.x, 0) << "game over: the control is ignored";
}

TEST_F(ControllerInputTest, FireButtonShowsOnlyWithBulletsForACharacterThatShoots) {
    SceneObject* fire = rt.ActiveScene().Find("FireButton");
    player->allowRangeAttack = true;
    player->GameObject().AddComponent<RangeAttack>();
    GameManager::Instance->Bullet = 0;
    rt.Step();
    EXPECT_FALSE(fire->ActiveSelf());
    GameManager::Instance->AddBullet(2);
    rt.Step();
    EXPECT_TRUE(fire->ActiveSelf());
    // The two bullets are still there, so only this flag can hide the button now.
    player->allowRangeAttack = false;
    rt.Step();
    EXPECT_FALSE(fire->ActiveSelf()) << "a character without shots never shows the button";
}

}  // namespace
