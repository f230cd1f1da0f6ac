#include "game/player/PlatformController.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/FieldTraits.h"
#include "game/player/Controller2D.h"
#include "game/player/RayObserver.h"

#include <algorithm>
#include <cmath>

namespace game {

void PlatformController::Start() {
    RaycastController::Start();
    if (localWaypoints.empty()) Log::Info("{}: PlatformController has no waypoints and stays put", GameObject().Path());
    BuildGlobalWaypoints(GetTransform().Position());
}

void PlatformController::Update() {
    UpdateRaycastOrigins();
    Vector3 velocity = CalculatePlatformMovement();
    CalculatePassengerMovement(velocity);
    MovePassengers(true);
    GetTransform().SetPosition(GetTransform().Position() + velocity);
    // The riders that follow now, and every character's own move after the per-frame updates, must
    // meet the platform where it is, not where the last physics step left it.
    if (boxcollider) boxcollider->Refresh();
    MovePassengers(false);
}

Vector3 PlatformController::CalculatePlatformMovement() {
    return StepPath(Time().time, Time().deltaTime, GetTransform().Position(), GameObject());
}

engine::RaycastHit PlatformController::CastPassengers(Vector2 origin, Vector2 direction, float length) {
    engine::RaycastHit hit = engine::PhysicsWorld::Of(GetScene()).Raycast(origin, direction, length, passengerMask);
    if (rayObserver) rayObserver->OnRay(origin, direction, length, hit ? hit.distance : -1.0f);
    return hit;
}

bool PlatformController::TakePassenger(const engine::RaycastHit& hit, Transform*& passenger) {
    if (!hit || hit.distance == 0) return false;
    passenger = &hit.collider->GameObject().GetTransform();
    if (std::find(movedPassengers.begin(), movedPassengers.end(), passenger) != movedPassengers.end()) return false;
    movedPassengers.push_back(passenger);
    return true;
}

void PlatformController::CalculatePassengerMovement(Vector3 velocity) {
    passengerMovement.clear();
    movedPassengers.clear();
    float directionX = math::Sign(velocity.x);
    float directionY = math::Sign(velocity.y);
    Transform* passenger = nullptr;

    // A rising platform lifts riders and takes them sideways with it; a sinking one pushes things below down.
    if (velocity.y != 0) {
        float rayLength = std::fabs(velocity.y) + skinWidth;
        for (int i = 0; i < verticalRayCount; ++i) {
            Vector2 origin = (directionY == -1 ? raycastOrigins.bottomLeft : raycastOrigins.topLeft) +
                             Vector2(verticalRaySpacing * float(i), 0);
            engine::RaycastHit hit = CastPassengers(origin, Vector2(0, directionY), rayLength);
            if (!TakePassenger(hit, passenger)) continue;
            float pushX = directionY == 1 ? velocity.x : 0;
            float pushY = velocity.y - (hit.distance - skinWidth) * directionY;
            passengerMovement.push_back({passenger, Vector3(pushX, pushY, 0), directionY == 1, true});
        }
    }

    // Pushed sideways; the small push down keeps the pushed body's ground contact.
    if (velocity.x != 0) {
        float rayLength = std::fabs(velocity.x) + skinWidth;
        for (int i = 0; i < horizontalRayCount; ++i) {
            Vector2 origin = (directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight) +
                             Vector2(0, horizontalRaySpacing * float(i));
            engine::RaycastHit hit = CastPassengers(origin, Vector2(directionX, 0), rayLength);
            if (!TakePassenger(hit, passenger)) continue;
            float pushX = velocity.x - (hit.distance - skinWidth) * directionX;
            passengerMovement.push_back({passenger, Vector3(pushX, -skinWidth, 0), false, true});
        }
    }

    // Riders on a platform moving sideways or down follow after it moved, so it never drops from under them.
    if (directionY == -1 || (velocity.y == 0 && velocity.x != 0)) {
        float rayLength = skinWidth * 2;
        for (int i = 0; i < verticalRayCount; ++i) {
            Vector2 origin = raycastOrigins.topLeft + Vector2(verticalRaySpacing * float(i), 0);
            engine::RaycastHit hit = CastPassengers(origin, Vector2(0, 1), rayLength);
            if (!TakePassenger(hit, passenger)) continue;
            passengerMovement.push_back({passenger, Vector3(velocity.x, velocity.y, 0), true, false});
        }
    }
}

void PlatformController::MovePassengers(bool beforeMovePlatform) {
    for (const PassengerMovement& move : passengerMovement) {
        Ref<Controller2D>& controller = passengerDictionary[move.transform->Owner().Serial()];
        if (!controller) controller = move.transform->Owner().GetComponent<Controller2D>();
        // Objects on the mask without a controller cannot be carried: they are left alone.
        if (!controller) continue;
        if (move.moveBeforePlatform == beforeMovePlatform) controller->Move(move.velocity, move.standingOnPlatform);
    }
}

void PlatformController::Describe(Describer& d) {
    RaycastController::Describe(d);
    d.Field("passengerMask", passengerMask);
    DescribePath(d);
}

}  // namespace game
