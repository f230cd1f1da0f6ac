#pragma once
#include "engine/core/Math.h"

namespace engine { class SceneObject; }

namespace game {

/// Everything that can be hurt. `damage` is the health to remove (hit-counting enemies lose one hit per
/// call); `force` the knock-back ((0, 0) for stomps); `instigator` the object that caused the hit (always
/// present); `hitPoint` the world point where hurt effects appear.
class ICanTakeDamage {
public:
    virtual ~ICanTakeDamage() = default;
    virtual void TakeDamage(float damage, engine::Vector2 force, engine::SceneObject* instigator,
                            engine::Vector2 hitPoint) = 0;
};

}  // namespace game
