/*
 * Checks remapping by running the action table against stored settings. Each run builds a fresh
 * runtime and loads the bindings into its table, while the store belongs to the fixture and
 * outlasts the runs, so a second run stands for a restart. Remapping and resetting change the
 * table and the store together.
 */
#include "game/options/KeyBindings.h"

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/StoredSettings.h"

#include <gtest/gtest.h>

#include "BuildPaths.h"

namespace game {
namespace {

using engine::GamepadButton;
using engine::Key;

class KeyBindingsTest : public ::testing::Test {
protected:
    /// A run of the game with the stored settings loaded into its action table.
    std::unique_ptr<engine::Runtime> Run(engine::InputState& input) {
        auto rt = std::make_unique<engine::Runtime>(SKIPJACK_SOURCE_CONTENT);
        // The runtime keeps plain pointers to the store and the input. The tests declare the input
        // before the runtime, so it is destroyed after it.
        rt->settings = store.get();
        rt->input = &input;
        LoadKeyBindings(InputActions::Of(*rt), *store);
        return rt;
    }

    std::unique_ptr<engine::StoredSettings> store = engine::StoredSettings::InMemory();
};

TEST_F(KeyBindingsTest, ARemappedKeyFeedsTheActionAndSurvivesARestart) {
    {
        // The inner scope ends the first run completely, leaving the store as the only thing
        // carried over.
        engine::InputState input;
        auto rt = Run(input);
        auto result = RebindKey(InputActions::Of(*rt), *store, Action::Jump, Key::K);
        ASSERT_TRUE(result.done);
        EXPECT_FALSE(RebindButton(InputActions::Of(*rt), *store, Action::Jump, GamepadButton::North).done)
            << "North strikes";
    }
    engine::InputState input;
    auto rt = Run(input);
    const InputActions& actions = InputActions::Of(*rt);
    input.BeginFrame();
    input.SetKey(Key::K, true);
    EXPECT_TRUE(actions.Pressed(Action::Jump));
    // A second frame with K let go and Space down: a jump reported now would have to come from the
    // old key.
    input.BeginFrame();
    input.SetKey(Key::K, false);
    input.SetKey(Key::Space, true);
    EXPECT_FALSE(actions.Pressed(Action::Jump)) << "the remapped key replaces the old ones";
    // The refused button left the default in place, and remapping the key did not disturb the
    // buttons.
    EXPECT_EQ(actions.Find("jump")->binding.buttons, std::vector<GamepadButton>{GamepadButton::South});
}

TEST_F(KeyBindingsTest, AKeyOfAnotherActionIsRefusedAndNothingChanges) {
    engine::InputState input;
    auto rt = Run(input);
    InputActions& actions = InputActions::Of(*rt);
    auto result = RebindKey(actions, *store, Action::Fire, Key::LeftArrow);
    EXPECT_FALSE(result.done);
    ASSERT_NE(result.conflict, nullptr);
    EXPECT_STREQ(result.conflict, "left");
    EXPECT_EQ(actions.Find("fire")->binding.keys, std::vector<Key>{Key::F});
    // A refusal writes nothing, so the next run would not meet the rejected key either.
    EXPECT_FALSE(store->HasKey("Binding_fire"));
    // Its own key again is no conflict.
    EXPECT_TRUE(RebindKey(actions, *store, Action::Fire, Key::F).done);
}

TEST_F(KeyBindingsTest, AStoredTextThatDoesNotParseKeepsTheDefaultWithAWarning) {
    store->SetString("Binding_jump", "Spacebar|South");
    // Must exist before the run starts, because the warning is logged while the bindings load.
    engine::LogCapture log;
    engine::InputState input;
    auto rt = Run(input);
    // The default keys come back whole.
    EXPECT_EQ(InputActions::Of(*rt).Find("jump")->binding.keys, (std::vector<Key>{Key::Space, Key::UpArrow}));
    EXPECT_EQ(log.Count("do not read as keys|buttons"), 1u);
}

TEST_F(KeyBindingsTest, ResetGivesTheDefaultsBackAndForgetsTheStoredOnes) {
    engine::InputState input;
    auto rt = Run(input);
    InputActions& actions = InputActions::Of(*rt);
    ASSERT_TRUE(RebindKey(actions, *store, Action::Strike, Key::C).done);
    ResetKeyBindings(actions, *store);
    EXPECT_EQ(actions.Find("strike")->binding.keys, std::vector<Key>{Key::X});
    // The stored entry is removed, not overwritten with the default.
    EXPECT_FALSE(store->HasKey("Binding_strike"));
}

}  // namespace
}  // namespace game
