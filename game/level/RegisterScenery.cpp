#include "game/level/RegisterScenery.h"

#include "engine/reflect/Registry.h"
#include "game/level/BackGroundController.h"
#include "game/level/CameraFadeInEffect.h"
#include "game/level/FloatingText.h"
#include "game/level/RotateAround.h"
#include "game/level/WaterScrollingEffect.h"

namespace game {

void RegisterScenery(engine::Registry& r) {
    r.Register<BackGroundController>("BackGroundController");
    r.Register<WaterScrollingEffect>("WaterScrollingEffect");
    r.Register<CameraFadeInEffect>("CameraFadeInEffect");
    r.Register<RotateAround>("RotateAround");
    // FloatingText is registered with the game core for now; it moves here once that line goes.
}

}  // namespace game
