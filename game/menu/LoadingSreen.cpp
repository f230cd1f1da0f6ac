/*
 * Drives the loading overlay through static calls that reach the one registered instance. Awake
 * registers and hides it, Show wakes it, Follow hands it a load, and Update then moves the bar.
 */
#include "game/menu/LoadingSreen.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace game {

void LoadingSreen::Awake() {
    Instance = this;
    GameObject().SetActive(false);
}

void LoadingSreen::Update() {
    if (!bar) return;
    // Real time: the overlay often shows while the game is paused or frozen on an end screen.
    float crept = std::min(0.9f, bar->value + creepSpeed * Time().unscaledDeltaTime);
    float progress = load ? std::max(load->progress, crept) : crept;
    // The bar never moves back: at 0.95 the creep is capped at 0.9, and the outer max keeps 0.95.
    bar->value = std::max(bar->value, std::min(1.0f, progress));
    if (progressText) progressText->text = std::to_string(int(bar->value * 100)) + "%";
}

void LoadingSreen::OnDestroy() {
    // If another overlay has registered since, its pointer must stay.
    if (Instance == this) Instance = nullptr;
}

void LoadingSreen::Describe(Describer& d) { d.Field("bar", bar).Field("progressText", progressText).Field("creepSpeed", creepSpeed); }

void LoadingSreen::Show() {
    if (Instance) Instance->GameObject().SetActive(true);
}

void LoadingSreen::Follow(std::shared_ptr<const engine::SceneLoad> load) {
    if (!Instance) return;
    if (!load) Instance->GameObject().SetActive(false);
    Instance->load = std::move(load);
}

}  // namespace game
