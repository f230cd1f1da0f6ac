/*
 * Reacts to a lasting overlap with the player at a limited rate, choosing between a stomp and a
 * hurt by the height of the player above this object.
 */
#include "game/level/GiveDamageToPlayer.h"

#include "engine/reflect/FieldTraits.h"
#include "game/common/ICanTakeDamage.h"
#include "game/player/Player.h"

#include <cmath>

namespace game {

Vector2 GiveDamageToPlayer::KnockBack(const Player& player) const {
    // A player to the left moving at (3, -20) gets (-10, 15): 3 is raised to 10, 20 is cut to 15,
    // and the fall turns into a rise.
    float magnitudeX = math::Clamp(std::fabs(player.velocity.x), 10, 15);
    float magnitudeY = math::Clamp(std::fabs(player.velocity.y), 5, 15);
    bool rightOfUs = player.GetTransform().Position().x >= GetTransform().Position().x;
    return {rightOfUs ? magnitudeX : -magnitudeX, player.velocity.y >= 0 ? -magnitudeY : magnitudeY};
}

void GiveDamageToPlayer::OnTriggerStay(engine::Collider& other) {
    Player* player = PlayerOf(other);
    if (!player || !player->isPlaying) return;
    float now = Time().time;
    if (now < nextDamage + rateDamage) return;
    // Stamped before the outcome is known, so a stomp or a harmless contact also uses up the
    // interval. With a rate of 0.2, a reaction at 5.0 blocks others until 5.2.
    nextDamage = now;

    Vector2 playerAt = player->GetTransform().Position().XY();
    if (canBeKillOnHead && playerAt.y > GetTransform().Position().y + kStompHeight) {
        player->SetForce(pushPlayer);
        if (auto* self = GetComponent<ICanTakeDamage>()) self->TakeDamage(damageOnHead, Vector2(0, 0), &GameObject(), playerAt);
        // A stomp never hurts the player, even when this object has nothing that can take damage.
        return;
    }
    if (DamageToPlayer == 0) return;

    player->SetForce(KnockBack(*player));
    player->TakeDamage(static_cast<float>(DamageToPlayer), Vector2(0, 0), &GameObject(), playerAt);
    if (isDestroyWhenHitPlayer) {
        GetScene().Spawn(DestroyFx, GetTransform().Position(), 0);
        GameObject().Destroy();
    }
}

void GiveDamageToPlayer::Describe(Describer& d) {
    d.Field("isDestroyWhenHitPlayer", isDestroyWhenHitPlayer)
        .Field("DestroyFx", DestroyFx)
        .Field("DamageToPlayer", DamageToPlayer)
        .Field("rateDamage", rateDamage)
        .Field("pushPlayer", pushPlayer)
        .Field("nextDamage", nextDamage)
        .Field("canBeKillOnHead", canBeKillOnHead)
        .Field("damageOnHead", damageOnHead);
}

}  // namespace game
