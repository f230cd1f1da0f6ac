/*
 * Decides once, in Start, whether a level button is open, and dresses it to match. A press records
 * which world and level are being played, raises the loading overlay and hands the asynchronous
 * load to it.
 */
#include "game/menu/MainMenu_Level.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GlobalValue.h"
#include "game/core/Prefs.h"
#include "game/menu/LoadingSreen.h"
#include "game/options/GameOptions.h"

namespace game {

// Both counters must allow the level. With nothing stored, level 1 of world 2 passes the first
// test (1 <= 1) but stays closed because 2 <= 1 fails.
bool MainMenu_Level::IsOpen(int world, int level) const {
    auto& prefs = Prefs(GetRuntime());
    return level <= prefs.GetInt(GlobalValue::WorldKey(world), 1) && world <= prefs.GetInt(GlobalValue::WorldReached, 1);
}

void MainMenu_Level::Start() {
    bool open = IsOpen(worldNumber, levelNumber);
    if (TextLevel) {
        TextLevel->GameObject().SetActive(open);
        if (open) TextLevel->text = std::to_string(levelNumber);
    }
    if (Locked) Locked->SetActive(!open);
    if (TextBest) {
        float best = GameOptions(Prefs(GetRuntime())).BestTime(loadscene);
        // A best time of zero or less counts as none and leaves the label empty.
        TextBest->text = best > 0 ? GameOptions::FormatTime(best) : "";
    }
    if (!open)
        if (auto* button = GetComponent<engine::Button>()) button->interactable = false;
}

void MainMenu_Level::LoadScene() {
    // Set before the load is requested, so the level scene finds them in place.
    GlobalValue::worldPlaying = worldNumber;
    GlobalValue::levelPlaying = levelNumber;
    LoadingSreen::Show();
    // A scene missing from the build list logs one line and hides the overlay again: the menu stays usable.
    LoadingSreen::Follow(GetRuntime().LoadSceneAsync(loadscene));
}

void MainMenu_Level::Describe(Describer& d) {
    d.Field("worldNumber", worldNumber)
        .Field("levelNumber", levelNumber)
        .Field("loadscene", loadscene)
        .Field("TextLevel", TextLevel)
        .Field("Locked", Locked)
        .Field("TextBest", TextBest)
        .Method("LoadScene", &MainMenu_Level::LoadScene);
}

}  // namespace game
