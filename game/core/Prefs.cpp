/*
 * Picks the store behind the saved values: the runtime's own settings first, otherwise an
 * in-memory one held in its context.
 */
#include "game/core/Prefs.h"

#include "engine/scene/Runtime.h"

#include <memory>

namespace game {
namespace {
struct PrefsInMemory {
    std::unique_ptr<engine::StoredSettings> store = engine::StoredSettings::InMemory();
};
}  // namespace

engine::StoredSettings& Prefs(engine::Runtime& runtime) {
    if (runtime.settings) return *runtime.settings;
    return *runtime.Ctx().Get<PrefsInMemory>().store;
}

}  // namespace game
