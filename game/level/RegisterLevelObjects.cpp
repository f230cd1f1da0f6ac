/*
 * Enters the level object types in the registry that the caller passes in, each under a name.
 * Every type named here needs its header included above. A new level object therefore needs both
 * an include and a line below; the name is a separate string, so renaming a class does not change
 * it.
 */
#include "game/level/RegisterLevelObjects.h"

#include "engine/reflect/Registry.h"
#include "game/level/AutoDestroy.h"
#include "game/level/Block.h"
#include "game/level/BlockDestroyEffect.h"
#include "game/level/Coin.h"
#include "game/level/Coins.h"
#include "game/level/FollowObject.h"
#include "game/level/GiveBullet.h"
#include "game/level/GiveDamageToPlayer.h"
#include "game/level/GiveHealth.h"
#include "game/level/ItemAddPoint.h"
#include "game/level/KillPlayerOnTouch.h"
#include "game/level/SpawnItem.h"
#include "game/level/Spring.h"

namespace game {

void RegisterLevelObjects(engine::Registry& r) {
    r.Register<Coin>("Coin");
    r.Register<GiveBullet>("GiveBullet");
    r.Register<GiveHealth>("GiveHealth");
    r.Register<ItemAddPoint>("ItemAddPoint");
    r.Register<Coins>("Coins");
    r.Register<Block>("Block");
    r.Register<BlockDestroyEffect>("BlockDestroyEffect");
    r.Register<SpawnItem>("SpawnItem");
    r.Register<Spring>("Spring");
    r.Register<KillPlayerOnTouch>("KillPlayerOnTouch");
    r.Register<GiveDamageToPlayer>("GiveDamageToPlayer");
    r.Register<AutoDestroy>("AutoDestroy");
    r.Register<FollowObject>("FollowObject");
}

}  // namespace game
