#include "game/rewards/RegisterRewards.h"

#include "engine/reflect/Registry.h"
#include "game/rewards/SceneButton.h"
#include "game/rewards/SimpleTween.h"
#include "game/rewards/TouchPadS.h"

namespace game {

void RegisterRewards(engine::Registry& r) {
    r.Register<SimpleTween>("SimpleTween");
    r.Register<TouchPadS>("TouchPadS");
    r.Register<TouchPadMessageTarget>("TouchPadMessageTarget");
    r.Register<SceneButton>("SceneButton");
}

}  // namespace game
