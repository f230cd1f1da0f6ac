#include "game/rewards/GameData.h"

#include "game/core/GlobalValue.h"
#include "game/core/Prefs.h"

namespace game {

int GameData::Metals() { return Prefs().GetInt(MetalsKey, 0); }
void GameData::SetMetals(int value) { Prefs().SetInt(MetalsKey, value); }
// The purse itself: a new player's 25 starting coins are in it before the first reward lands.
int GameData::Coins() { return GlobalValue::SavedCoins(); }
void GameData::SetCoins(int value) { GlobalValue::SetSavedCoins(value); }
int GameData::Gems() { return Prefs().GetInt(GemsKey, 0); }
void GameData::SetGems(int value) { Prefs().SetInt(GemsKey, value); }

}  // namespace game
