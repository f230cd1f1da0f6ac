/*
 * Registers the wheel, calendar and helper components with the engine's registry, each under a
 * name equal to its class name.
 */
#include "game/rewards/RegisterRewards.h"

#include "engine/reflect/Registry.h"
#include "game/rewards/ArrowBeviour.h"
#include "game/rewards/CoinShower.h"
#include "game/rewards/DailyRewards.h"
#include "game/rewards/Instantiator.h"
#include "game/rewards/LampsController.h"
#include "game/rewards/PointerBehavior.h"
#include "game/rewards/SceneButton.h"
#include "game/rewards/Sector.h"
#include "game/rewards/SimpleTween.h"
#include "game/rewards/TextMesh.h"
#include "game/rewards/TouchPadS.h"
#include "game/rewards/WheelController.h"
#include "game/rewards/WinLightSector.h"
#include "game/rewards/WinText.h"

namespace game {

void RegisterRewards(engine::Registry& r) {
    // The name is plain text, apart from the C++ type, so renaming a class leaves its registered
    // name unchanged until the string is edited too.
    r.Register<SimpleTween>("SimpleTween");
    r.Register<TouchPadS>("TouchPadS");
    r.Register<TouchPadMessageTarget>("TouchPadMessageTarget");
    r.Register<SceneButton>("SceneButton");
    r.Register<CoinShower>("CoinShower");
    r.Register<DailyRewards>("DailyRewards");
    r.Register<TextMesh>("TextMesh");
    r.Register<Sector>("Sector");
    r.Register<ArrowBeviour>("ArrowBeviour");
    r.Register<LampsController>("LampsController");
    r.Register<PointerBehavior>("PointerBehavior");
    r.Register<WinLightSector>("WinLightSector");
    r.Register<WinText>("WinText");
    // Instantiator looks for this component on the wheel it spawns and starts the spin through it.
    r.Register<WheelController>("WheelController");
    r.Register<Instantiator>("Instantiator");
}

}  // namespace game
