#include "game/options/LevelAssists.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Prefs.h"
#include "game/options/GameOptions.h"
#include "game/player/Player.h"

namespace game {

void LevelAssists::Describe(Describer& d) { d.Field("pauseLabel", pauseLabel); }

void LevelAssists::Update() {
    GameManager* game = GameManager::Instance;
    if (game && game->Player) {
        if (game->Player != player) {
            // The character's own values, kept so that turning an assist off gives them back.
            player = game->Player;
            authoredGodMode = player->GodMode;
            authoredJumps = player->numberOfJumpMax;
        }
        Apply(*player);
    }
    engine::Clock& clock = GetRuntime().clock;
    // Paused (0) stays paused; play runs at the assist's speed, every other screen at full speed.
    if (clock.timeScale != 0)
        clock.timeScale = game && game->State() == GameState::Playing ? GameOptions(Prefs(GetRuntime())).PlaySpeed() : 1.0f;
    if (pauseLabel) {
        std::string summary = GameOptions(Prefs(GetRuntime())).AssistSummary();
        pauseLabel->text = summary.empty() ? "" : "ASSISTS: " + summary;
    }
}

void LevelAssists::Apply(Player& p) {
    p.GodMode = authoredGodMode || GameOptions(Prefs(GetRuntime())).Invincible();
    p.numberOfJumpMax = authoredJumps + (GameOptions(Prefs(GetRuntime())).ExtraJump() ? 1 : 0);
}

}  // namespace game
