/*
 * Checks what the stored settings hold after unlocking, resetting and reading with the wrong type,
 * and which store a run uses. Tests that need to see the stored values attach an in-memory store
 * to the runtime and read it directly.
 */
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/GlobalValue.h"
#include "game/core/Prefs.h"
#include "game/core/ResetData.h"
#include "game/RegisterGame.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

TEST(ResetDataTest, UnlockAllOpensWorldsOneTo99Only) {
    auto settings = engine::StoredSettings::InMemory();
    engine::Runtime rt;
    rt.settings = settings.get();
    RegisterGame(rt);
    // A value set beforehand on the first key past the range shows that the unlock stops at 99 and
    // leaves 100 untouched.
    settings->SetInt("100", 2);
    auto* reset = rt.ActiveScene().CreateObject("Tools")->AddComponent<ResetData>();
    reset->UnlockAll();
    // The largest 32-bit signed integer, so no world number can exceed it.
    EXPECT_EQ(settings->GetInt("WorldReached", 0), 2147483647);
    EXPECT_EQ(settings->GetInt("1", 0), 10000);
    EXPECT_EQ(settings->GetInt("99", 0), 10000);
    EXPECT_EQ(settings->GetInt("100", 0), 2);
    EXPECT_FALSE(settings->HasKey("101"));
    reset->Reset();
    EXPECT_TRUE(settings->Keys().empty());
}

TEST(GlobalValueTest, FloatKeyReadAsIntegerGivesTheDefault) {
    auto settings = engine::StoredSettings::InMemory();
    settings->SetFloat("IsGameStarted", 12.5f);
    EXPECT_EQ(settings->GetInt("IsGameStarted", 0), 0);
}

TEST(PrefsTest, RunsWithoutAStoreShareNothingAndAStoreIsUsedAsItIs) {
    {
        // No store is attached, so the 700 coins stay within this run and are gone for the second
        // one.
        engine::Runtime first;
        Prefs(first).SetInt(GlobalValue::Coins, 700);
        EXPECT_EQ(GlobalValue::SavedCoins(first), 700);
    }
    auto settings = engine::StoredSettings::InMemory();  // outlives the run, which commits it at its end
    engine::Runtime second;
    EXPECT_EQ(GlobalValue::SavedCoins(second), 25) << "a new run starts from a fresh store";
    second.settings = settings.get();
    GlobalValue::SetSavedCoins(second, 40);
    EXPECT_EQ(settings->GetInt(GlobalValue::Coins, 0), 40);
}

}  // namespace
