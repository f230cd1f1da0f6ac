/*
 * Resolves one touch between player and boss: a rate check first, then either a stomp, which
 * bounces the player and hits the boss through its own ICanTakeDamage, or a side contact, which
 * pushes the player and may hurt.
 */
#include "game/bosses/BossContact.h"

#include "game/common/ICanTakeDamage.h"
#include "game/player/Player.h"

#include <algorithm>
#include <cmath>

namespace game {

// A player on the right moving at (3, -20) gets (10, 15): both sizes are clamped and the fall
// turns upward.
Vector2 SideContactPush(Vector2 playerVelocity, bool playerRightOfBoss) {
    float mx = std::clamp(std::fabs(playerVelocity.x), 10.0f, 15.0f);
    float my = std::clamp(std::fabs(playerVelocity.y), 5.0f, 15.0f);
    return {playerRightOfBoss ? mx : -mx, playerVelocity.y >= 0 ? -my : my};
}

void TouchBoss(SceneObject& boss, Player& player, const BossContactRule& rule, float now, float& nextDamage) {
    if (!player.isPlaying) return;
    if (now < nextDamage + rule.rateDamage) return;
    // Stamped before the branch, so stomps and side contacts share one cooldown.
    nextDamage = now;

    Vector2 playerAt = player.GetTransform().Position().XY();
    Vector2 bossAt = boss.GetTransform().Position().XY();
    if (rule.canBeKillOnHead && playerAt.y > bossAt.y) {
        player.SetForce(Vector2(rule.pushPlayer.x * rule.stompSignX, rule.pushPlayer.y));
        if (auto* self = boss.GetComponent<ICanTakeDamage>()) self->TakeDamage(rule.damagePerHit, Vector2(0, 0), &boss, playerAt);
        return;
    }
    Vector3 v = player.velocity;
    player.SetForce(SideContactPush(Vector2(v.x, v.y), playerAt.x >= bossAt.x));
    if (rule.DamageToPlayer != 0)
        player.TakeDamage(static_cast<float>(rule.DamageToPlayer), Vector2(0, 0), &boss, playerAt);
}

}  // namespace game
