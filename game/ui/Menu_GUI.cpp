/*
 * Copies the running game's counters into whichever text fields are assigned. They are read afresh
 * each frame, so nothing is remembered here and no other code has to report a change.
 */
#include "game/ui/Menu_GUI.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/ui/CounterFormat.h"

namespace game {

void Menu_GUI::Update() {
    auto* gm = GameManager::Instance;
    if (gm) {
        if (scoreText) scoreText->text = ZeroPadded(gm->Point, 7);
        if (coinText) coinText->text = ZeroPadded(gm->Coin, 2);
    }
    // The countdown belongs to the level manager, so it still updates when there is no game
    // manager.
    if (timerText && LevelManager::Instance) timerText->text = ZeroPadded(LevelManager::Instance->currentTimer, 3);
    if (gm) {
        if (bulletText) bulletText->text = std::to_string(gm->Bullet);
        if (liveText) liveText->text = LivesText(gm->SavedLives());
    }
}

void Menu_GUI::Describe(Describer& d) {
    d.Field("scoreText", scoreText)
        .Field("liveText", liveText)
        .Field("bulletText", bulletText)
        .Field("coinText", coinText)
        .Field("timerText", timerText);
}

}  // namespace game
