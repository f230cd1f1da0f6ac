#include "game/core/GlobalValue.h"

#include "game/core/Prefs.h"

namespace game {

int GlobalValue::SavedCoins() {
    auto& prefs = Prefs();
    if (!prefs.HasKey(Coins)) prefs.SetInt(Coins, 25);
    return prefs.GetInt(Coins, 0);
}

void GlobalValue::SetSavedCoins(int coins) { Prefs().SetInt(Coins, coins); }

void GlobalValue::ResetRunState() {
    worldPlaying = 1;
    levelPlaying = 1;
    lastLevelPlayed = "World 1-1";
}

}  // namespace game
