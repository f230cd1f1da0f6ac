/*
 * Probes the surroundings with four rays every frame and leaves only yes-or-no answers in State.
 * Start runs the first probe, so State is filled before the first Update.
 */
#include "game/player/RayCastCheckCollision.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/FieldTraits.h"

namespace game {

void RayCastCheckCollision::Start() {
    if (!RaycastPoint) RaycastPoint = &GameObject();
    CheckCollision();
}

void RayCastCheckCollision::Update() { CheckCollision(); }

void RayCastCheckCollision::CheckCollision() {
    // Repeated from Start because CheckCollision is also exposed by name and may be called before
    // Start has run.
    if (!RaycastPoint) RaycastPoint = &GameObject();
    if (!physics) physics = &engine::PhysicsWorld::Of(GetScene());
    Vector3 p = RaycastPoint->GetTransform().Position();
    // The side rays start 0.2 above the point, the downward ones 0.1 below it.
    Vector2 side{p.x, p.y + 0.2f};
    // With the default rayBottomRange of 0.6, the downward rays start 0.3 to either side; at
    // length 2 they reach 2.1 below the point.
    float half = 0.5f * rayBottomRange;
    State.isCollidingLeft = bool(physics->Raycast(side, Vector2::Left(), rayLengthLeft, CollisionMask));
    State.isCollidingRight = bool(physics->Raycast(side, Vector2::Right(), rayLengthRight, CollisionMask));
    State.isCollidingBottomLeft =
        bool(physics->Raycast({p.x - half, p.y - 0.1f}, Vector2::Down(), rayLengthBottom, CollisionMask));
    State.isCollidingBottomRight =
        bool(physics->Raycast({p.x + half, p.y - 0.1f}, Vector2::Down(), rayLengthBottom, CollisionMask));
}

void RayCastCheckCollision::Describe(Describer& d) {
    d.Field("RaycastPoint", RaycastPoint)
        .Field("CollisionMask", CollisionMask)
        .Field("rayLengthLeft", rayLengthLeft)
        .Field("rayLengthRight", rayLengthRight)
        .Field("rayLengthBottom", rayLengthBottom)
        .Field("rayBottomRange", rayBottomRange)
        .Method("CheckCollision", &RayCastCheckCollision::CheckCollision);
}

}  // namespace game
