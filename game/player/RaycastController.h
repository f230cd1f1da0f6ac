#pragma once
// The ray layout of a box mover: rays fan out from the inset corners of its box collider. Characters
// (Controller2D) and moving platforms derive from it.
#include "game/common/EngineTypes.h"
#include "game/player/RaycastOrigins.h"

#include "engine/physics/PhysicsWorld.h"

#include <cstdint>

namespace engine {
class BoxCollider2D;
}

namespace game {

class RayObserver;

class RaycastController : public Component {
public:
    /// Inset of every ray origin from the box edge, world units.
    static constexpr float skinWidth = 0.015f;

    /// Takes the object's own box collider when none was set.
    void Awake() override;
    void Start() override;
    void Describe(Describer& d) override;

    /// Recomputes raycastOrigins from the box collider's current world bounds.
    void UpdateRaycastOrigins();
    /// Raises both ray counts to at least 2 and recomputes the spacings from the current bounds.
    void CalculateRaySpacing();

    uint32_t collisionMask = 0;  ///< layers whose colliders block the box
    int horizontalRayCount = 4;
    int verticalRayCount = 4;
    float horizontalRaySpacing = 0;
    float verticalRaySpacing = 0;
    engine::BoxCollider2D* boxcollider = nullptr;  ///< required
    RaycastOrigins raycastOrigins;

    /// Told of every ray cast; null (the default) costs one test per ray.
    RayObserver* rayObserver = nullptr;

protected:
    /// The first hit on collisionMask within `length` of `origin` along the unit `direction`.
    engine::RaycastHit Cast(Vector2 origin, Vector2 direction, float length);

private:
    /// The box's bounds shrunk by the skin on every side.
    Rect InsetBounds() const;

    // The world of the scene the object lives in, looked up once per scene.
    engine::PhysicsWorld* physics = nullptr;
    const Scene* physicsScene = nullptr;
};

}  // namespace game
