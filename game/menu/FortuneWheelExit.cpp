#include "game/menu/FortuneWheelExit.h"

#include "engine/reflect/FieldTraits.h"
#include "game/core/SoundManager.h"
#include "game/menu/LoadingSreen.h"
#include "game/menu/MainMenuHomeScene.h"

namespace game {

void FortuneWheelExit::Describe(Describer& d) { d.Method("Close", &FortuneWheelExit::Close); }

void FortuneWheelExit::Close() {
    if (closing) return;  // one load is enough, whether the button or the key came first
    closing = true;
    MainMenuHomeScene::isAlreadyDailyRewardShown = 1;
    if (SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->soundClick);
    LoadingSreen::Show();
    LoadingSreen::Follow(GetRuntime().LoadSceneAsync("MainMenu"));
}

}  // namespace game
