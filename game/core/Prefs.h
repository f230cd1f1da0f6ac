#pragma once
// The stored settings of the run, for the game's saved values (coins, unlocked levels, switches).
#include "engine/storage/StoredSettings.h"

namespace engine {
class Runtime;
}

namespace game {

/// The run's store: the runtime's settings, or a store in memory kept in the run's context when the
/// runtime has none (tools, some tests), so nothing is shared between runs.
engine::StoredSettings& Prefs(engine::Runtime& runtime);

}  // namespace game
