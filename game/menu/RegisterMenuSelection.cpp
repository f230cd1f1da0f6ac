/*
 * Hands the component types of the selection pages to the registry in one call. The strings repeat
 * the class names letter for letter, unusual spellings included, so a type and its string have to
 * be kept alike by hand when either changes.
 */
#include "game/menu/RegisterMenuSelection.h"

#include "engine/reflect/Registry.h"
#include "game/menu/FlashScene.h"
#include "game/menu/LoadingSreen.h"
#include "game/menu/MainMenuShopItems.h"
#include "game/menu/MainMenu_ChracterChoose.h"
#include "game/menu/MainMenu_Level.h"
#include "game/menu/MainMenu_World.h"
#include "game/menu/MapControllerUI.h"
#include "game/menu/NotEnoughCoins.h"

namespace game {

void RegisterMenuSelection(engine::Registry& r) {
    r.Register<MainMenu_World>("MainMenu_World");
    r.Register<MainMenu_Level>("MainMenu_Level");
    r.Register<MapControllerUI>("MapControllerUI");
    r.Register<FlashScene>("FlashScene");
    r.Register<LoadingSreen>("LoadingSreen");
    r.Register<MainMenu_ChracterChoose>("MainMenu_ChracterChoose");
    r.Register<MainMenuShopItems>("MainMenuShopItems");
    r.Register<NotEnoughCoins>("NotEnoughCoins");
}

}  // namespace game
