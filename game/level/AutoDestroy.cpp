/*
 * Schedules the removal once, in Awake(), so later changes to destroyAfterTime have no effect.
 */
#include "game/level/AutoDestroy.h"

#include "engine/reflect/FieldTraits.h"

namespace game {

void AutoDestroy::Awake() { GameObject().Destroy(destroyAfterTime); }

void AutoDestroy::Describe(Describer& d) { d.Field("destroyAfterTime", destroyAfterTime); }

}  // namespace game
