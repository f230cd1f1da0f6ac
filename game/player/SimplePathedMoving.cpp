/*
 * Moves its object along a waypoint path: Start fixes the world points around the starting
 * position, and Update adds each frame's step.
 */
#include "game/player/SimplePathedMoving.h"

#include "engine/reflect/Describer.h"

namespace game {

void SimplePathedMoving::Start() {
    if (localWaypoints.empty()) Log::Info("{}: SimplePathedMoving has no waypoints and stays put", GameObject().Path());
    // Must come before the first step, since StepPath returns zero while globalWaypoints is empty.
    BuildGlobalWaypoints(GetTransform().Position());
}

Vector3 SimplePathedMoving::CalculatePlatformMovement() {
    return StepPath(Time().time, Time().deltaTime, GetTransform().Position(), GameObject());
}

void SimplePathedMoving::Update() {
    Vector3 displacement = CalculatePlatformMovement();
    GetTransform().SetPosition(GetTransform().Position() + displacement);
}

void SimplePathedMoving::Describe(Describer& d) { DescribePath(d); }

}  // namespace game
