/*
 * Supplies derived movers with ray origins, ray spacing and the cast itself. Awake finds the
 * collider before Start measures it. Spacing depends on the box's size and the origins on its
 * position, so refresh the origins after the box moves and the spacing after it is resized.
 */
#include "game/player/RaycastController.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/reflect/FieldTraits.h"
#include "game/player/RayObserver.h"

#include <algorithm>

namespace game {

void RaycastController::Awake() {
    if (!boxcollider) boxcollider = GetComponent<engine::BoxCollider2D>();
}

void RaycastController::Start() { CalculateRaySpacing(); }

Rect RaycastController::InsetBounds() const {
    Rect b = boxcollider->Bounds();
    b.x += skinWidth;
    b.y += skinWidth;
    // Both edges move in, hence twice the skin: a box 1 wide becomes 0.97.
    b.width -= 2 * skinWidth;
    b.height -= 2 * skinWidth;
    return b;
}

void RaycastController::UpdateRaycastOrigins() {
    Rect b = InsetBounds();
    Vector2 lo = b.Min(), hi = b.Max();
    raycastOrigins.bottomLeft = {lo.x, lo.y};
    raycastOrigins.bottomRight = {hi.x, lo.y};
    raycastOrigins.topLeft = {lo.x, hi.y};
    raycastOrigins.topRight = {hi.x, hi.y};
}

void RaycastController::CalculateRaySpacing() {
    Rect b = InsetBounds();
    // At least two rays keeps the divisor below at 1 or more. Horizontal rays are stacked along
    // the height: four rays on an inset height of 0.97 lie about 0.323 apart.
    horizontalRayCount = std::max(horizontalRayCount, 2);
    verticalRayCount = std::max(verticalRayCount, 2);
    horizontalRaySpacing = b.height / float(horizontalRayCount - 1);
    verticalRaySpacing = b.width / float(verticalRayCount - 1);
}

engine::RaycastHit RaycastController::Cast(Vector2 origin, Vector2 direction, float length) {
    Scene& scene = GetScene();
    // Looks the world up again only when the object's scene has changed, so a move between scenes
    // does not leave rays going to the old world.
    if (physicsScene != &scene) {
        physics = &engine::PhysicsWorld::Of(scene);
        physicsScene = &scene;
    }
    engine::RaycastHit hit = physics->Raycast(origin, direction, length, collisionMask);
    if (rayObserver) rayObserver->OnRay(origin, direction, length, hit ? hit.distance : -1.0f);
    return hit;
}

void RaycastController::Describe(Describer& d) {
    d.Field("collisionMask", collisionMask)
        .Field("horizontalRayCount", horizontalRayCount)
        .Field("verticalRayCount", verticalRayCount)
        .Field("boxcollider", boxcollider);
}

}  // namespace game
