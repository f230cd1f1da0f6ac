/*
 * Rewrites the coin label from the saved purse on every Update, so code that spends coins need not
 * notify it.
 */
#include "game/menu/MainMenuUpdateCoins.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/ui/Text.h"
#include "game/core/GlobalValue.h"

namespace game {

void MainMenuUpdateCoins::Update() {
    if (coins) coins->text = std::to_string(GlobalValue::SavedCoins(GetRuntime()));
}

void MainMenuUpdateCoins::Describe(Describer& d) { d.Field("coins", coins); }

}  // namespace game
