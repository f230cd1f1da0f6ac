/*
 * Holds the steps of a boss's life as free functions: fill the bar at start, subtract per hit,
 * then silence and finish the level once LoseOneHit returns true.
 */
#include "game/bosses/BossHealth.h"

#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/HealthBarEnemy.h"

namespace game {

void ShowFullHealth(HealthBarEnemy* bar, float health) {
    if (!bar) return;
    bar->maxHealth = health;
    bar->currentHealth = health;
}

bool LoseOneHit(float& health, float damagePerHit, bool& isDead, HealthBarEnemy* bar) {
    if (isDead) return false;
    health -= damagePerHit;
    // With health 100 and 10 per hit, the tenth hit reaches 0 and is lethal.
    isDead = health <= 0;
    if (bar) bar->currentHealth = health;
    return isDead;
}

void SilenceDeadBoss(SceneObject& boss, HealthBarEnemy* bar, const engine::AudioClip* deadSound, float volume) {
    SoundManager::PlaySfx(deadSound, volume);
    if (bar) bar->GameObject().SetActive(false);
    SetBoxAndCircleCollidersEnabled(boss, false);
}

void FinishLevelByBoss() {
    if (GameManager* gm = GameManager::Instance) gm->GameFinish();
}

}  // namespace game
