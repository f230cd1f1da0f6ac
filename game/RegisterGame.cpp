/*
 * Sets up a runtime for the game in one call: the engine's registrations, the game's component
 * groups, the Tiled format with the game's level conventions, and last the stored options.
 */
#include "game/RegisterGame.h"

#include "engine/app/RegisterEngine.h"
#include "engine/scene/Runtime.h"
#include "engine/tiled/TiledFormat.h"
#include "game/ads/RegisterAds.h"
#include "game/bosses/RegisterBosses.h"
#include "game/core/LevelConventions.h"
#include "game/core/Prefs.h"
#include "game/core/RegisterCore.h"
#include "game/core/RegisterLevelFlow.h"
#include "game/enemies/RegisterEnemies.h"
#include "game/enemies/special/RegisterSpecialMonsters.h"
#include "game/level/RegisterLevelObjects.h"
#include "game/level/RegisterScenery.h"
#include "game/menu/RegisterMenuHome.h"
#include "game/menu/RegisterMenuSelection.h"
#include "game/options/RegisterOptions.h"
#include "game/player/RegisterPlayer.h"
#include "game/rewards/RegisterRewards.h"
#include "game/ui/RegisterInterfaceScreens.h"
#include "game/player/RegisterPlayerAttacks.h"

namespace game {

void RegisterGame(engine::Runtime& runtime) {
    engine::RegisterEngine(runtime);
    // Each group from here on takes only the registry, which they all share. A new group of
    // components joins this run of calls, ahead of the level format.
    RegisterCore(runtime.registry);
    RegisterAds(runtime.registry);
    RegisterPlayer(runtime.registry);
    RegisterLevelFlow(runtime.registry);
    RegisterPlayerAttacks(runtime.registry);
    RegisterLevelObjects(runtime.registry);
    RegisterScenery(runtime.registry);
    RegisterEnemies(runtime.registry);
    RegisterSpecialMonsters(runtime.registry);
    RegisterBosses(runtime.registry);
    RegisterInterfaceScreens(runtime.registry);
    RegisterMenuHome(runtime.registry);
    RegisterMenuSelection(runtime.registry);
    RegisterRewards(runtime.registry);
    RegisterOptions(runtime.registry);
    engine::RegisterTiledFormat(runtime, LevelConventions());
    // Works on the runtime, not the registry, and stays last so that it acts once every
    // registration above is done.
    ApplyStoredOptions(runtime);
}

}  // namespace game
