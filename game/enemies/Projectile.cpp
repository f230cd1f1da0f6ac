/*
 * Stores a shot's launch data and sorts its trigger contacts into hooks that derived shots
 * override. The tests run in a fixed order, and one hook is called per contact.
 */
#include "game/enemies/Projectile.h"
#include "engine/core/DetMath.h"

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflect/FieldTraits.h"
#include "game/common/ICanTakeDamage.h"

#include <cmath>

namespace game {

void Projectile::Initialize(SceneObject* shooter, Vector2 towards, Vector2 shooterVelocity) {
    // Atan2 gives radians, so (0, 1) becomes 90 degrees.
    GetTransform().SetRotation(engine::det::Atan2(towards.y, towards.x) * math::Rad2Deg);
    owner = shooter;
    direction = towards;
    initialVelocity = shooterVelocity;
    // Called last, so an override can read the stored values.
    OnInitialized();
}

void Projectile::OnTriggerEnter(engine::Collider& other) {
    SceneObject& touched = other.GameObject();
    // The layer test precedes the owner test, so an owner outside the mask counts as not collided.
    if (!engine::LayerMask::Contains(LayerCollision, touched.layer)) {
        OnNotCollideWith(other);
        return;
    }
    if (&touched == owner.Get()) {
        OnCollideOwner();
        return;
    }
    auto* takeDamage = touched.GetComponent<ICanTakeDamage>();
    if (!takeDamage) {
        OnCollideOther(other);
        return;
    }
    // A touched shot goes to OnCollideOther even if it can take damage.
    if (touched.GetComponent<Projectile>()) OnCollideOther(other);
    else OnCollideTakeDamage(other, *takeDamage);
}

void Projectile::Describe(Describer& d) { d.Field("Speed", Speed).Field("LayerCollision", LayerCollision); }

}  // namespace game
