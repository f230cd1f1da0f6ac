// World 3-4's chimney keeps its promise: a climber wall-jumping up it (toward one wall, jump after jump)
// reaches the gem at its top, while the all-rounder's jump and air jump fall short of it.
#include "engine/input/InputState.h"
#include "engine/scene/Content.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/StoredSettings.h"
#include "game/RegisterGame.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/level/ItemAddPoint.h"
#include "game/player/Player.h"

#include <gtest/gtest.h>

#include "BuildPaths.h"
#include "tests/Succeeded.h"

namespace {

struct Climb {
    const char* character;
    bool reachesTheGem;
};
class World3Chimney : public ::testing::TestWithParam<Climb> {};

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
    ASSERT_NE(game::GameManager::Instance, nullptr);
    ASSERT_NE(game::GameManager::Instance->Player, nullptr);
    engine::SceneObject* gem = rt.ActiveScene().Find("PointGem 1");
    ASSERT_NE(gem, nullptr);
    engine::Vector3 top = gem->GetTransform().Position();

    // On the floor under the chimney, against its right wall's line.
    game::GameManager::Instance->Player->GetTransform().SetPosition(engine::Vector3(top.x - 0.6f, 4.1f, 0));
    float highest = 0;
    for (int f = 0; f < 900; ++f) {
        input.BeginFrame();
        input.SetKey(engine::Key::D, true);
        input.SetKey(engine::Key::Space, f % 12 < 6);
        rt.Step();
        // Read through the manager each frame: a character that dies is replaced by a new one.
        game::GameManager* manager = game::GameManager::Instance;
        if (game::Player* player = manager ? manager->Player : nullptr)
            highest = std::max(highest, player->GetTransform().Position().y);
    }
    EXPECT_EQ(highest > top.y, GetParam().reachesTheGem) << "highest feet " << highest << ", gem at " << top.y;
    game::GlobalValue::ResetRunState();
}

INSTANTIATE_TEST_SUITE_P(Characters, World3Chimney,
                         ::testing::Values(Climb{"PlayerClimber", true}, Climb{"PlayerAcrobat", true},
                                           Climb{"Player", false}, Climb{"PlayerGunner", false}),
                         [](const auto& climb) { return std::string(climb.param.character); });

}  // namespace
