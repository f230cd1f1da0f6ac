#pragma once
// What touching a ground or flying boss does to the player, shared by the first and third bosses: a landing
// from above (when allowed) bounces the player and costs the boss a hit; any other touch throws the player
// away from the boss and, with contact damage, hurts. Checks are at most one per rateDamage seconds.
#include "game/common/EngineTypes.h"

namespace game {

class ICanTakeDamage;
class Player;

/// The velocity a side contact gives the player: away from the boss horizontally (|vx| kept within
/// [10, 15]) and against its own vertical motion (|vy| within [5, 15]; a vertical velocity of 0 counts as
/// rising, so a standing player is pushed down).
Vector2 SideContactPush(Vector2 playerVelocity, bool playerRightOfBoss);

struct BossContactRule {
    int DamageToPlayer = 0;
    float rateDamage = 0.2f;
    Vector2 pushPlayer{0, 10};
    bool canBeKillOnHead = false;
    float damagePerHit = 10;
    /// x of the stomp bounce: pushPlayer.x times this sign.
    float stompSignX = 1;
};

/// Applies one contact of `player` with `boss`; `nextDamage` holds the game time of the last check.
void TouchBoss(SceneObject& boss, Player& player, const BossContactRule& rule, float now, float& nextDamage);

}  // namespace game
