/*
 * Adds up frame time while the game state is Playing and, on the first frame that reads Finish,
 * compares the sum with the level's stored best. Update drives it all: it counts, notes assists,
 * calls Finish once and refreshes the label. A better time goes to Prefs under keys built from the
 * scene name read in Start.
 */
#include "game/options/SpeedrunTimer.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Prefs.h"
#include "game/options/GameOptions.h"
#include "game/options/GhostRecorder.h"
#include "game/options/GhostRunner.h"

namespace game {

void SpeedrunTimer::Describe(Describer& d) { d.Field("label", label); }

void SpeedrunTimer::Start() { level = GetScene().Name(); }

void SpeedrunTimer::Update() {
    const GameManager* game = GameManager::Instance;
    GameState state = game ? game->State() : GameState::Menu;
    if (state == GameState::Playing) {
        elapsed += Time().deltaTime;
        // Latched: switching the assist off again does not make the run count.
        if (GameOptions(Prefs(GetRuntime())).AnyAssist()) assisted = true;
    } else if (state == GameState::Finish && !finished) {
        finished = true;
        Finish();
    }
    if (label) {
        bool shown = GameOptions(Prefs(GetRuntime())).SpeedrunTimer();
        if (label->GameObject().ActiveSelf() != shown) label->GameObject().SetActive(shown);
        if (shown) label->text = GameOptions::FormatTime(elapsed);
    }
}

void SpeedrunTimer::Finish() {
    // Asked again because an assist may be switched on after the last Playing frame.
    if (assisted || GameOptions(Prefs(GetRuntime())).AnyAssist()) {
        Log::Info("{} finished in {} with assists on: no best time kept", level, GameOptions::FormatTime(elapsed));
        return;
    }
    float best = GameOptions(Prefs(GetRuntime())).BestTime(level);
    // Zero or less means no best yet; an equal time, 42.5 against 42.5, keeps the old one.
    if (best > 0 && best <= elapsed) return;
    auto& prefs = Prefs(GetRuntime());
    prefs.SetFloat(GameOptions::BestTimeKey(level), elapsed);
    // The best run's input goes with its time, for the ghost.
    if (const auto* tape = GetComponent<GhostRecorder>()) {
        Vector2 start = tape->StartPosition();
        prefs.SetString(GhostRunner::BestRunPrefix + level, tape->Tape());
        prefs.SetString(GhostRunner::BestRunStartPrefix + level,
                        std::to_string(start.x) + " " + std::to_string(start.y));
    }
    Log::Info("{}: best time {}", level, GameOptions::FormatTime(elapsed));
}

}  // namespace game
