/*
 * Hands the home page's component types to the registry, each under a string spelled like its
 * class, so renaming a class here leaves its registered name to be changed separately.
 */
#include "game/menu/RegisterMenuHome.h"

#include "engine/reflect/Registry.h"
#include "game/menu/FortuneWheelExit.h"
#include "game/menu/MainMenuHelper.h"
#include "game/menu/MainMenuHomeScene.h"
#include "game/menu/MainMenuUpdateCoins.h"
#include "game/menu/MainMenu_StartMenu.h"

namespace game {

void RegisterMenuHome(engine::Registry& r) {
    r.Register<MainMenuHomeScene>("MainMenuHomeScene");
    r.Register<MainMenu_StartMenu>("MainMenu_StartMenu");
    r.Register<MainMenuUpdateCoins>("MainMenuUpdateCoins");
    r.Register<MainMenuHelper>("MainMenuHelper");
    r.Register<FortuneWheelExit>("FortuneWheelExit");
}

}  // namespace game
