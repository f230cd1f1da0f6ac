/*
 * Plays the level-complete tally on copies of the points and the remaining time. Each Counting
 * sequence moves one unit from timer to score and starts the next, so the chain ends by itself
 * once the timer is below one. The buttons appear only at that point, and MenuManager::TallyDone
 * reads their visibility as the sign that the tally is over.
 */
#include "game/ui/Menu_Gamefinish.h"

#include "engine/audio/AudioClipField.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/SoundManager.h"
#include "game/ui/CounterFormat.h"

namespace game {

void Menu_Gamefinish::Awake() {
    if (Buttons) Buttons->SetActive(false);
    if (Next && LevelManager::Instance && LevelManager::Instance->isLastLevelOfWorld) Next->SetActive(false);
}

void Menu_Gamefinish::Start() {
    score = GameManager::Instance ? GameManager::Instance->Point : 0;
    timer = LevelManager::Instance ? LevelManager::Instance->currentTimer : 0;
    if (scoreText) scoreText->text = ZeroPadded(score, 7);
    if (timerText) timerText->text = ZeroPadded(timer, 3);
    StartSequence(Counting(StepWait()));
}

void Menu_Gamefinish::Describe(Describer& d) {
    d.Field("scoreText", scoreText)
        .Field("timerText", timerText)
        .Field("Buttons", Buttons)
        .Field("Next", Next)
        .Field("soundCouting", soundCouting)
        .Field("soundCoutingVolume", soundCoutingVolume)
        .Field("countingSpeed", countingSpeed)
        .Field("score", score)
        .Field("timer", timer);
}

// A share of the current frame's length, not a fixed time: 0.5 at a 0.02 s frame gives 0.01 s.
float Menu_Gamefinish::StepWait() const { return countingSpeed * Time().deltaTime; }

Sequence Menu_Gamefinish::Counting(float time) {
    co_await Wait(time);
    // A timer of 0 at the start shows the buttons after the first wait, without a tick.
    if (timer < 1) {
        if (Buttons) Buttons->SetActive(true);
        co_return;
    }
    ++score;
    --timer;
    if (timerText) timerText->text = ZeroPadded(timer, 3);
    if (scoreText) scoreText->text = ZeroPadded(score, 7);
    SoundManager::PlaySfx(soundCouting, soundCoutingVolume);
    StartSequence(Counting(StepWait()));
}

}  // namespace game
