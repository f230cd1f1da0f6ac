#pragma once
// Contact damage (spikes, enemies): while a live player overlaps it, at most once per rateDamage seconds,
// either the player stomps it from above (canBeKillOnHead: the player bounces with pushPlayer and this
// object's own ICanTakeDamage takes damageOnHead) or the player is knocked back away from it and hurt by
// DamageToPlayer. Expected: a trigger collider on this object.
#include "game/common/EngineTypes.h"

namespace engine { class Collider; }

namespace game {

class Player;

class GiveDamageToPlayer : public Component {
public:
    void OnTriggerStay(engine::Collider& other) override;
    void Describe(Describer& d) override;

    /// The velocity that pushes a hurt player away from this object and against its vertical motion.
    Vector2 KnockBack(const Player& player) const;

    bool isDestroyWhenHitPlayer = false;
    const Template* DestroyFx = nullptr;
    int DamageToPlayer = 0;  ///< 0: side and bottom contact does nothing
    float rateDamage = 0.2f;
    Vector2 pushPlayer{0, 10};
    float nextDamage = 0;  ///< game time of the last reaction
    bool canBeKillOnHead = false;
    float damageOnHead = 0;

    /// A player whose position is more than this above the object's stomps it.
    static constexpr float kStompHeight = 0.2f;
};

}  // namespace game
