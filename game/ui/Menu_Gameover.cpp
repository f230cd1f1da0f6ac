/*
 * Replays the loss of a life whenever the screen is enabled. OnEnable hides the buttons, reads the
 * life count and starts SubtractLiveCo, which shows the lower number and then picks the buttons by
 * the same count.
 */
#include "game/ui/Menu_Gameover.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/common/Saturating.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/LevelManager.h"
#include "game/core/Prefs.h"
#include "game/ui/CounterFormat.h"

namespace game {
namespace {
void Show(SceneObject* o, bool visible) {
    if (o) o->SetActive(visible);
}
}  // namespace

void Menu_Gameover::Awake() {
    if (LevelManager::Instance && LevelManager::Instance->isLastLevelOfWorld) Show(Next, false);
}

void Menu_Gameover::OnEnable() {
    Show(Buttons, false);
    auto* gm = GameManager::Instance;
    // Without a game manager, or with isNoLives set, the count is 0, which leads to the start-over
    // choice below.
    lives = !gm || gm->isNoLives ? 0 : gm->SavedLives();
    // With 3 stored for the world, level 2 keeps the button and level 3 loses it; with nothing
    // stored the default of 1 hides it from level 1 on.
    if (GlobalValue::levelPlaying >= Prefs(GetRuntime()).GetInt(GlobalValue::WorldKey(GlobalValue::worldPlaying), 1))
        Show(Next, false);
    // The saved count is treated as already reduced, so one is added back for the first second: 2
    // saved lives read "x 03", then "x 02".
    if (liveText) liveText->text = "x " + ZeroPadded(SaturatingAdd(lives, 1), 2);
    StartSequence(SubtractLiveCo(1));
}

void Menu_Gameover::Describe(Describer& d) {
    d.Field("liveText", liveText)
        .Field("Next", Next)
        .Field("StartOver", StartOver)
        .Field("Buttons", Buttons)
        .Field("lives", lives);
}

Sequence Menu_Gameover::SubtractLiveCo(float time) {
    co_await Wait(time);
    if (liveText) {
        liveText->text = "x " + ZeroPadded(lives, 2);
        if (auto* animator = liveText->GameObject().GetComponent<engine::Animator>()) animator->SetTrigger("live");
        // The count's bump plays in real time: the game freezes in this very frame.
        engine::Tween::PunchScale(liveText->GetTransform(), {0.4f, 0.4f, 0}, 0.5f, 6).SetUnscaledTime();
    }
    if (lives < 1) {
        Show(StartOver, true);
        Show(Buttons, false);
    } else {
        Show(StartOver, false);
        Show(Buttons, true);
    }
}

}  // namespace game
