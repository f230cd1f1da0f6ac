// World 3-4's chimney keeps its promise: a climber who jumps into it and wall-jumps up its right wall reaches
// the gem at its top without leaving the shaft, while the characters without wall jumps fall back out of it.
// The attempt fails outright if the character dies, respawns or finishes the level on the way.
#include "engine/input/InputState.h"
#include "engine/scene/Content.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/StoredSettings.h"
#include "game/RegisterGame.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/player/Player.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "BuildPaths.h"
#include "tests/Succeeded.h"

namespace {

struct Climb {
    const char* character;
    bool reachesTheGem;
};
class World3Chimney : public ::testing::TestWithParam<Climb> {};

// The shaft is two cells wide: the gem sits in its right cell, its walls are the cells either side.
constexpr float kShaftLeftOfGem = 1.5f;
constexpr float kShaftRightOfGem = 0.5f;
constexpr float kHalfWidth = 0.375f;  // the characters' collider
constexpr float kHeight = 1.375f;
constexpr float kFloor = 4.0f;         // the ground under the chimney
constexpr float kChimneyFoot = 9.0f;   // where its walls begin, five cells over the floor

// The input a player climbing the chimney gives on frame f: a full jump from the floor under the shaft, the air
// jump at its apex, then pushing into the right wall and a wall jump toward it every 27 frames, the key held
// in between (letting go early would cut the climb short).
void ClimbInput(engine::InputState& input, int f) {
    bool jump;
    if (f < 22) jump = true;
    else if (f < 24) jump = false;
    else if (f < 42) jump = true;
    else jump = (f - 42) % 27 >= 2;
    input.SetKey(engine::Key::Space, jump);
    input.SetKey(engine::Key::D, f >= 26);
}

TEST_P(World3Chimney, OnlyWallJumpsReachTheGem) {
    auto settings = engine::StoredSettings::InMemory();
    engine::InputState input;
    engine::Runtime rt(SKIPJACK_SOURCE_CONTENT);
    rt.settings = settings.get();
    rt.input = &input;
    ASSERT_TRUE(Succeeded(rt.content.LoadProject()));
    game::RegisterGame(rt);
    auto character = rt.content.LoadTemplate(std::string("templates/") + GetParam().character);
    ASSERT_TRUE(Succeeded(character));
    settings->SetInt(game::GlobalValue::ChoosenCharacterInstanceID, (*character)->Id());
    game::GlobalValue::ResetRunState();
    ASSERT_TRUE(Succeeded(rt.LoadSceneNow("World 3-4")));
    rt.Run(30);
    game::GameManager* manager = game::GameManager::Instance;
    ASSERT_NE(manager, nullptr);
    game::Player* player = manager->Player;
    ASSERT_NE(player, nullptr);
    engine::SceneObject* gem = rt.ActiveScene().Find("PointGem 1");
    ASSERT_NE(gem, nullptr);
    const engine::Vector3 top = gem->GetTransform().Position();
    const float shaftLeft = top.x - kShaftLeftOfGem + kHalfWidth;    // the character's centre against a wall
    const float shaftRight = top.x + kShaftRightOfGem - kHalfWidth;

    // Standing on the floor under the middle of the shaft.
    player->GetTransform().SetPosition(engine::Vector3((shaftLeft + shaftRight) / 2, kFloor + 0.05f, 0));
    rt.Step();
    float highest = kFloor;
    bool gemTaken = false;
    for (int f = 0; f < 600 && !gemTaken; ++f) {
        input.BeginFrame();
        ClimbInput(input, f);
        rt.Step();
        ASSERT_EQ(game::GameManager::Instance, manager) << "the level was left on frame " << f;
        ASSERT_EQ(manager->Player, player) << "the character died or respawned on frame " << f;
        ASSERT_NE(manager->State(), game::GameState::Dead) << "on frame " << f;
        ASSERT_NE(manager->State(), game::GameState::Finish) << "on frame " << f;
        engine::Vector3 at = player->GetTransform().Position();
        if (at.y + kHeight > kChimneyFoot) {
            // Up in the chimney, the walls hold the character in its shaft.
            ASSERT_GE(at.x, shaftLeft - 0.01f) << "left the shaft on frame " << f << " at y " << at.y;
            ASSERT_LE(at.x, shaftRight + 0.01f) << "left the shaft on frame " << f << " at y " << at.y;
        }
        highest = std::max(highest, at.y);
        gemTaken = !gem->ActiveSelf();
        // Back on the floor: the attempt is over.
        if (f > 30 && at.y < kFloor + 0.01f) break;
    }
    EXPECT_EQ(gemTaken, GetParam().reachesTheGem) << "highest feet " << highest << ", gem at " << top.y;
    game::GlobalValue::ResetRunState();
}

INSTANTIATE_TEST_SUITE_P(Characters, World3Chimney,
                         ::testing::Values(Climb{"PlayerClimber", true}, Climb{"PlayerAcrobat", true},
                                           Climb{"Player", false}, Climb{"PlayerGunner", false}),
                         [](const auto& climb) { return std::string(climb.param.character); });

}  // namespace
