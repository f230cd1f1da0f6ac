#pragma once
// The health every boss shares: a fixed loss per hit whatever its damage, a health bar that follows, and the
// death that silences the boss's colliders. Each boss adds its own animation and body on top.
#include "game/common/EngineTypes.h"

namespace engine {
class AudioClip;
}

namespace game {

class HealthBarEnemy;

/// Fills the bar (when there is one) to `health` of `health`.
void ShowFullHealth(HealthBarEnemy* bar, float health);

/// Removes `damagePerHit` from `health` and shows it on the bar; sets `isDead` once health is gone.
/// Returns true when this hit was the lethal one. A dead boss ignores hits (and returns false).
bool LoseOneHit(float& health, float damagePerHit, bool& isDead, HealthBarEnemy* bar);

/// The shared part of a boss's death: its dead sound, the bar hidden, every box then every circle collider
/// of the boss's object off.
void SilenceDeadBoss(SceneObject& boss, HealthBarEnemy* bar, const engine::AudioClip* deadSound, float volume);

/// The level is won.
void FinishLevelByBoss();

}  // namespace game
