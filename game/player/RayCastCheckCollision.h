#pragma once
// A four-ray contact probe around a point: left, right, and down under the left and right of it.
#include "game/common/EngineTypes.h"

#include <cstdint>

namespace engine {
class PhysicsWorld;
}

namespace game {

/// What the last probe found.
struct Collison {
    bool isCollidingLeft = false;
    bool isCollidingRight = false;
    bool isCollidingBottomLeft = false;
    bool isCollidingBottomRight = false;
};

class RayCastCheckCollision : public Component {
public:
    void Start() override;
    void Update() override;
    void Describe(Describer& d) override;

    /// Casts the four rays from RaycastPoint's position and rewrites every flag of State.
    void CheckCollision();

    SceneObject* RaycastPoint = nullptr;  ///< the object whose position the rays start from; own object when unset
    uint32_t CollisionMask = 0;
    float rayLengthLeft = 1;
    float rayLengthRight = 1;
    float rayLengthBottom = 2;
    float rayBottomRange = 0.6f;
    Collison State;

private:
    engine::PhysicsWorld* physics = nullptr;
};

}  // namespace game
