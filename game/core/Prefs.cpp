#include "game/core/Prefs.h"

namespace game {
namespace {
engine::StoredSettings* current = nullptr;
}

engine::StoredSettings& Prefs() {
    if (current) return *current;
    static auto fallback = engine::StoredSettings::InMemory();
    return *fallback;
}

void SetPrefs(engine::StoredSettings* settings) { current = settings; }

}  // namespace game
