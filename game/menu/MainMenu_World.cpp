/*
 * Locks a world button by stored progress and forwards its press. The lock is evaluated once, in
 * Start, so progress stored later does not alter a button already started.
 */
#include "game/menu/MainMenu_World.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/ui/Button.h"
#include "game/core/GlobalValue.h"
#include "game/core/Prefs.h"
#include "game/menu/MainMenuHomeScene.h"

namespace game {

void MainMenu_World::Start() {
    int reached = Prefs(GetRuntime()).GetInt(GlobalValue::WorldReached, 1);
    // With nothing stored, reached is 1: world 1 is open and world 2 locked.
    bool locked = worldNumber > reached;
    if (Locked) Locked->SetActive(locked);
    // An open world keeps the button's authored interactable state.
    if (locked)
        if (auto* button = GetComponent<engine::Button>()) button->interactable = false;
}

// The static override wins over the home scene; with neither present a press does nothing.
void MainMenu_World::OpenWorld() {
    if (WorldOpener)
        WorldOpener(worldNumber);
    else if (MainMenuHomeScene::Instance)
        MainMenuHomeScene::Instance->OpenWorld(worldNumber);
}

void MainMenu_World::Describe(Describer& d) {
    d.Field("worldNumber", worldNumber).Field("Locked", Locked).Method("OpenWorld", &MainMenu_World::OpenWorld);
}

}  // namespace game
