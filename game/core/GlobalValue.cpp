/*
 * Keeps the coin purse in the stored settings and puts the static level selection back to world 1,
 * level 1.
 */
#include "game/core/GlobalValue.h"

#include "game/core/Prefs.h"

namespace game {

int GlobalValue::SavedCoins(engine::Runtime& runtime) {
    auto& prefs = Prefs(runtime);
    // Only a missing key gets the 25, so a purse spent down to 0 stays at 0.
    if (!prefs.HasKey(Coins)) prefs.SetInt(Coins, 25);
    return prefs.GetInt(Coins, 0);
}

void GlobalValue::SetSavedCoins(engine::Runtime& runtime, int coins) { Prefs(runtime).SetInt(Coins, coins); }

void GlobalValue::ResetRunState() {
    worldPlaying = 1;
    levelPlaying = 1;
    lastLevelPlayed = "World 1-1";
}

}  // namespace game
