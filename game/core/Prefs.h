#pragma once
// The stored settings of the running game, for class-level properties such as GlobalValue::SavedCoins.
#include "engine/storage/StoredSettings.h"

namespace game {

/// The store of the current run; a store in memory when none was set (tools, some tests).
engine::StoredSettings& Prefs();
void SetPrefs(engine::StoredSettings* settings);

}  // namespace game
