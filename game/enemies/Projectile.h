#pragma once
// Base of the straight-flying shots. Whoever fires one calls Initialize with the shooter, the direction and
// the shooter's own velocity. On trigger contact the shot sorts what it touched: a layer outside
// LayerCollision, its owner, something that can take damage (and is not itself a shot), or anything else,
// and hands it to the matching hook.
#include "game/common/EngineTypes.h"

#include <cstdint>

namespace engine {
class Collider;
}

namespace game {

class ICanTakeDamage;

class Projectile : public Component {
public:
    /// Points the shot's x axis along `direction` and stores the three values, then OnInitialized().
    void Initialize(SceneObject* owner, Vector2 direction, Vector2 initialVelocity);
    void OnTriggerEnter(engine::Collider& other) override;
    void Describe(Describer& d) override;

    /// Who fired the shot; null before Initialize or once that object is gone.
    SceneObject* Owner() const { return owner.Get(); }
    Vector2 Direction() const { return direction; }
    Vector2 InitialVelocity() const { return initialVelocity; }

    float Speed = 0;  ///< units per second
    uint32_t LayerCollision = 0;

protected:
    Projectile() = default;

    virtual void OnInitialized() {}
    virtual void OnNotCollideWith(engine::Collider& /*other*/) {}
    virtual void OnCollideOwner() {}
    virtual void OnCollideTakeDamage(engine::Collider& /*other*/, ICanTakeDamage& /*takedamage*/) {}
    virtual void OnCollideOther(engine::Collider& /*other*/) {}

private:
    Ref<SceneObject> owner;
    Vector2 direction;
    Vector2 initialVelocity;
};

}  // namespace game
