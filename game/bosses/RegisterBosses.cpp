/*
 * Registers each boss component and the arena gate under a string name, so the registry can refer
 * to them by it.
 */
#include "game/bosses/RegisterBosses.h"

#include "engine/reflect/Registry.h"
#include "game/bosses/BOSS_1.h"
#include "game/bosses/BOSS_2.h"
#include "game/bosses/BOSS_3.h"
#include "game/bosses/CloseGateBoss.h"

namespace game {

void RegisterBosses(engine::Registry& r) {
    r.Register<BOSS_1>("BOSS_1");
    r.Register<CloseGateBoss>("CloseGateBoss");
    r.Register<BOSS_2>("BOSS_2");
    r.Register<BOSS_3>("BOSS_3");
}

}  // namespace game
