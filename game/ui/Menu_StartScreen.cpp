/*
 * Fills in the level name and lives once, in Start, but runs the loading bar again each time the
 * screen is enabled.
 */
#include "game/ui/Menu_StartScreen.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/ui/CounterFormat.h"

namespace game {

void Menu_StartScreen::Start() {
    if (levelName && LevelManager::Instance) levelName->text = LevelManager::Instance->LevelName;
    if (lives && GameManager::Instance) lives->text = LivesText(GameManager::Instance->SavedLives());
}

void Menu_StartScreen::OnEnable() { StartSequence(LoadingBarCo()); }

void Menu_StartScreen::Describe(Describer& d) {
    d.Field("levelName", levelName).Field("lives", lives).Field("loadingBar", loadingBar);
}

// The waits add up to at most 0.5 + 0.3 + 0.5 = 1.3 s, apart from frame rounding.
// MenuManager::StartGame(2) triggers the exit animation after 1.5 s, so longer waits here could
// leave the bar unfinished.
Sequence Menu_StartScreen::LoadingBarCo() {
    co_await Wait(0.5f);
    if (loadingBar) loadingBar->value = 0.5f;
    co_await Wait(GetRuntime().random.Range(0.1f, 0.3f));
    if (loadingBar) loadingBar->value = 0.7f;
    co_await Wait(GetRuntime().random.Range(0.1f, 0.5f));
    if (loadingBar) loadingBar->value = 1;
}

}  // namespace game
