/*
 * Switches the menu's help overlay on and off through two handlers that Describe exposes by name;
 * an unset Helper is simply ignored.
 */
#include "game/menu/MainMenuHelper.h"

#include "engine/reflect/FieldTraits.h"

namespace game {

void MainMenuHelper::Start() { HideHelper(); }

void MainMenuHelper::Describe(Describer& d) {
    d.Field("Helper", Helper).Method("ShowHelper", &MainMenuHelper::ShowHelper).Method("HideHelper", &MainMenuHelper::HideHelper);
}

void MainMenuHelper::ShowHelper() {
    if (Helper) Helper->SetActive(true);
}

void MainMenuHelper::HideHelper() {
    if (Helper) Helper->SetActive(false);
}

}  // namespace game
