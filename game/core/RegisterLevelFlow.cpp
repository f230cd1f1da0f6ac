/*
 * Ties the level flow's component types to their registry names. LevelConventions sends level
 * settings to "LevelManager" and the camera bounds to "CameraFollow" by name, so a change to
 * either string is needed in both places.
 */
#include "game/core/RegisterLevelFlow.h"

#include "engine/reflect/Registry.h"
#include "game/core/CheckPoint.h"
#include "game/core/LevelManager.h"
#include "game/core/GameFinishFlag.h"
#include "game/player/CameraFollow.h"
#include "game/player/PlatformController.h"
#include "game/player/ResetBoundCamera.h"
#include "game/player/SimplePathedMoving.h"

namespace game {

void RegisterLevelFlow(engine::Registry& r) {
    r.Register<LevelManager>("LevelManager");
    r.Register<CheckPoint>("CheckPoint");
    r.Register<GameFinishFlag>("GameFinishFlag");
    r.Register<PlatformController>("PlatformController");
    r.Register<SimplePathedMoving>("SimplePathedMoving");
    r.Register<CameraFollow>("CameraFollow");
    r.Register<ResetBoundCamera>("ResetBoundCamera");
}

}  // namespace game
