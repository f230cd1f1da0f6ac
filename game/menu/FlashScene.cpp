/*
 * Waits out the splash delay in a sequence, then starts the scene load and keeps its handle, which
 * Update polls to fill the bar and the label. Until the handle is stored it is null and counts as
 * no progress.
 */
#include "game/menu/FlashScene.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace game {

void FlashScene::Start() { StartSequence(SplashCo()); }

Sequence FlashScene::SplashCo() {
    co_await Wait(delay);
    load = GetRuntime().LoadSceneAsync(sceneLoad);
}

// A reported 0.45 fills half the bar; the clamp keeps 1.0 from overfilling it.
float FlashScene::ShownProgress(float loadProgress) { return std::clamp(loadProgress / 0.9f, 0.0f, 1.0f); }

std::string FlashScene::PercentText(float progress) { return std::to_string(int(progress * 100)) + "%"; }

void FlashScene::Update() {
    if (load && load->isDone) return;
    float progress = ShownProgress(load ? load->progress : 0);
    if (slider) slider->value = progress;
    if (progressText) progressText->text = PercentText(progress);
}

void FlashScene::Describe(Describer& d) {
    d.Field("sceneLoad", sceneLoad).Field("delay", delay).Field("slider", slider).Field("progressText", progressText);
}

}  // namespace game
