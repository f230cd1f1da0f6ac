#include "game/rewards/GameData.h"

#include "game/core/GlobalValue.h"
#include "game/core/Prefs.h"

namespace game {

int GameData::Metals(engine::Runtime& runtime) { return Prefs(runtime).GetInt(MetalsKey, 0); }
void GameData::SetMetals(engine::Runtime& runtime, int value) { Prefs(runtime).SetInt(MetalsKey, value); }
// The purse itself: a new player's 25 starting coins are in it before the first reward lands.
int GameData::Coins(engine::Runtime& runtime) { return GlobalValue::SavedCoins(runtime); }
void GameData::SetCoins(engine::Runtime& runtime, int value) { GlobalValue::SetSavedCoins(runtime, value); }
int GameData::Gems(engine::Runtime& runtime) { return Prefs(runtime).GetInt(GemsKey, 0); }
void GameData::SetGems(engine::Runtime& runtime, int value) { Prefs(runtime).SetInt(GemsKey, value); }

}  // namespace game
