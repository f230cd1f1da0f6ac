#include "game/ui/RegisterInterfaceScreens.h"

#include "engine/reflect/Registry.h"
#include "game/menu/LoadingSreen.h"
#include "game/ui/HealthHearts.h"
#include "game/ui/MenuManager.h"
#include "game/ui/Menu_GUI.h"
#include "game/ui/Menu_Gamefinish.h"
#include "game/ui/Menu_Gameover.h"
#include "game/ui/Menu_StartScreen.h"
#include "game/ui/OnScreenControls.h"
#include "game/ui/PlayOutOnTrigger.h"
#include "game/ui/RateUsPopup.h"

namespace game {

void RegisterInterfaceScreens(engine::Registry& r) {
    // MenuManager and LoadingSreen are also registered with the game core for now (registering twice is
    // harmless: the later one wins and both name the same type).
    r.Register<MenuManager>("MenuManager");
    r.Register<LoadingSreen>("LoadingSreen");
    r.Register<Menu_GUI>("Menu_GUI");
    r.Register<HealthHearts>("HealthHearts");
    r.Register<OnScreenControls>("OnScreenControls");
    r.Register<Menu_StartScreen>("Menu_StartScreen");
    r.Register<Menu_Gameover>("Menu_Gameover");
    r.Register<Menu_Gamefinish>("Menu_Gamefinish");
    r.Register<RateUsPopup>("RateUsPopup");
    r.Register<PlayOutOnTrigger>("PlayOutOnTrigger");
}

}  // namespace game
