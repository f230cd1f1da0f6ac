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
    // Also registered by the game core until that line goes; registering a name again is harmless.
    r.Register<FloatingText>("FloatingText");
}

}  // namespace game
