/*
 * Hands the special monsters' components to the engine's registry, one call per class, each under
 * a name equal to its class name. SpecialHelpers offers only a free function, so it has no entry
 * here.
 */
#include "game/enemies/special/RegisterSpecialMonsters.h"

#include "engine/reflect/Registry.h"
#include "game/enemies/special/AutoSpawn.h"
#include "game/enemies/special/ChasingStone.h"
#include "game/enemies/special/DetectMonsterFalling.h"
#include "game/enemies/special/DetectPlayerAndSendMessage.h"
#include "game/enemies/special/FireBallAI.h"
#include "game/enemies/special/FireEvil.h"
#include "game/enemies/special/FlameFire.h"
#include "game/enemies/special/MonsterFish.h"
#include "game/enemies/special/MonsterFishDetect.h"
#include "game/enemies/special/MonsterIV.h"
#include "game/enemies/special/MonsterTriggerHelper.h"

namespace game {

// Register is a template that takes the class itself, so a new component needs both its header
// above and a line here.
void RegisterSpecialMonsters(engine::Registry& r) {
    r.Register<MonsterFish>("MonsterFish");
    r.Register<MonsterFishDetect>("MonsterFishDetect");
    r.Register<MonsterIV>("MonsterIV");
    r.Register<DetectMonsterFalling>("DetectMonsterFalling");
    r.Register<FireBallAI>("FireBallAI");
    r.Register<FireEvil>("FireEvil");
    r.Register<FlameFire>("FlameFire");
    r.Register<ChasingStone>("ChasingStone");
    r.Register<DetectPlayerAndSendMessage>("DetectPlayerAndSendMessage");
    r.Register<MonsterTriggerHelper>("MonsterTriggerHelper");
    r.Register<AutoSpawn>("AutoSpawn");
}

}  // namespace game
