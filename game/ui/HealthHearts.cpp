/*
 * Redraws the heart row each frame from the current player's health and then fits the panel's
 * width to the visible hearts.
 */
#include "game/ui/HealthHearts.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/render/SpriteField.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"

namespace game {

void HealthHearts::Update() {
    // Without a manager or a player both counts are 0, so the hearts are all hidden.
    const Player* player = GameManager::Instance ? GameManager::Instance->Player : nullptr;
    int health = player ? player->Health : 0;
    int maxHealth = player ? player->maxHealth : 0;
    const engine::RectTransform* first = nullptr;
    const engine::RectTransform* last = nullptr;
    for (size_t i = 0; i < hearts.size(); ++i) {
        engine::Image* heart = hearts[i];
        if (!heart) continue;
        bool shown = int(i) < maxHealth;
        if (heart->GameObject().ActiveSelf() != shown) heart->GameObject().SetActive(shown);
        heart->sprite = int(i) < health ? fullHeart : emptyHeart;
        if (!shown) continue;
        last = heart->GameObject().GetComponent<engine::RectTransform>();
        if (!first) first = last;
    }
    // The panel behind the row fits the hearts shown, with the same margin on both sides.
    auto* panel = GameObject().GetComponent<engine::RectTransform>();
    // The first heart's offset serves as the right margin too: first at 10, last at 110 and 40
    // wide gives 110 + 40 + 10 = 160. With no heart shown the width stays as it was.
    if (panel && first && last)
        panel->sizeDelta.x = last->anchoredPosition.x + last->sizeDelta.x + first->anchoredPosition.x;
}

void HealthHearts::Describe(Describer& d) {
    d.Field("hearts", hearts).Field("fullHeart", fullHeart).Field("emptyHeart", emptyHeart);
}

}  // namespace game
