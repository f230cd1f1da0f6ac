/*
 * Registers the two attack components under string names that are independent of the class names.
 */
#include "game/player/RegisterPlayerAttacks.h"

#include "engine/reflect/Registry.h"
#include "game/player/MeleeAttack.h"
#include "game/player/RangeAttack.h"

namespace game {

void RegisterPlayerAttacks(engine::Registry& r) {
    r.Register<MeleeAttack>("MeleeAttack");
    r.Register<RangeAttack>("RangeAttack");
}

}  // namespace game
