/*
 * Moves a box by a requested displacement, using short rays to shorten or bend it at walls,
 * floors, ceilings and slopes. Move runs the steps in a fixed order, and each step edits the same
 * velocity by reference, so a later one sees what the earlier ones left. What was touched is
 * gathered in collisions, which the slope steps also use to tell the later steps what they did.
 * Here velocity means distance for this one move, not per second.
 */
#include "game/player/Controller2D.h"
#include "engine/core/DetMath.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/FieldTraits.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

using math::Sign;

/// Unsigned angle in degrees between a surface normal and straight up.
float SurfaceAngle(Vector2 normal) {
    float lengths = normal.Length();
    // A normal without length has no direction and counts as flat ground.
    if (lengths < 1e-15f) return 0;
    // Rounding can push the ratio just past 1, where the arc cosine is not a number. A normal of
    // (-0.6, 0.8) gives about 36.9 degrees.
    float c = math::Clamp(normal.y / lengths, -1.0f, 1.0f);
    return engine::det::Acos(c) * math::Rad2Deg;
}

float Tan(float degrees) { return engine::det::Tan(degrees * math::Deg2Rad); }
float Sin(float degrees) { return engine::det::Sin(degrees * math::Deg2Rad); }
float Cos(float degrees) { return engine::det::Cos(degrees * math::Deg2Rad); }

constexpr Vector2 kDown{0, -1};
constexpr float kUnboundedProbe = 1000;  // world units: longer than any level is tall

}  // namespace

void Controller2D::Start() {
    RaycastController::Start();
    // The sideways rays take their direction from faceDir, so it must not stay 0 before the first
    // sideways move.
    collisions.faceDir = 1;
}

// Zero input means this form never starts a drop through a one-way platform.
void Controller2D::Move(Vector3 velocity, bool standingOnPlatform) { Move(velocity, Vector2(0, 0), standingOnPlatform); }

void Controller2D::Move(Vector3 velocity, Vector2 input, bool standingOnPlatform) {
    // A NaN added to the position would stay there for good. The warning is given once per object,
    // but every such move is refused.
    if (!math::IsFinite(velocity)) {
        if (!reportedNonFinite)
            Log::Warning("{}: refused a move by ({}, {}), not a finite number; it stays where it is", GameObject().Path(),
                         velocity.x, velocity.y);
        reportedNonFinite = true;
        return;
    }
    // Must come before any cast, since the rays start from these corners.
    UpdateRaycastOrigins();
    // Also saves the last slope angle as slopeAngleOld, which HorizontalCollisions needs to
    // recognise a slope it is already on.
    collisions.Reset();
    playerInput = input;
    collisions.velocityOld = velocity;

    // A move with no sideways part keeps the old facing.
    if (velocity.x != 0) collisions.faceDir = int(Sign(velocity.x));
    // Runs before the collision steps because it changes both x and y, and they must check the
    // bent path.
    if (velocity.y < 0) DescendSlope(velocity);
    // With HandlePhysic off, walls and floors do not stop the body, but the slope descent and the
    // ledge probe still run.
    if (HandlePhysic) {
        HorizontalCollisions(velocity);
        if (velocity.y != 0) VerticalCollisions(velocity);
    }
    CheckGroundedAhead(velocity);

    Transform& t = GetTransform();
    t.SetPosition(t.Position() + velocity);

    // Set last: a body carried upwards casts its vertical rays up, so they cannot report the
    // platform under it.
    if (standingOnPlatform) collisions.below = true;
}

void Controller2D::HorizontalCollisions(Vector3& velocity) {
    if (horizontalRayCount < 1) return;
    float directionX = float(collisions.faceDir);
    // A body at rest still probes a little ahead, so a wall it faces is reported every frame.
    float rayLength = std::fabs(velocity.x) < skinWidth ? 5 * skinWidth : std::fabs(velocity.x) + skinWidth;
    Vector2 direction{directionX, 0};
    Vector2 corner = directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;

    for (int i = 0; i < horizontalRayCount; ++i) {
        Vector2 origin = corner + Vector2(0, horizontalRaySpacing * float(i));
        engine::RaycastHit hit = Cast(origin, direction, rayLength);
        // Zero distance means the ray starts inside a collider; skipping it leaves the body free
        // to move out.
        if (!hit || hit.distance == 0) continue;

        float angle = SurfaceAngle(hit.normal);
        // Only the lowest ray can start a climb, because the feet meet a slope first.
        if (i == 0 && angle <= maxClimbAngle) {
            if (collisions.descendingSlope) {
                // An upward slope met while descending uses the full requested displacement.
                collisions.descendingSlope = false;
                velocity = collisions.velocityOld;
            }
            float distanceToSlopeStart = 0;
            // On a new slope the flat gap is covered first. With x 0.5, a hit at 0.215 and a skin
            // of 0.015, the gap is 0.2, so 0.3 climbs and 0.2 is added back afterwards.
            if (angle != collisions.slopeAngleOld) {
                distanceToSlopeStart = hit.distance - skinWidth;
                velocity.x -= distanceToSlopeStart * directionX;
            }
            ClimbSlope(velocity, angle);
            velocity.x += distanceToSlopeStart * directionX;
        }
        if (!collisions.climbingSlope || angle > maxClimbAngle) {
            // A hit closer than the skin gives a small move backwards, which restores the gap. The
            // ray is then cut to this hit, so later rays can only find something as near or
            // nearer.
            velocity.x = (hit.distance - skinWidth) * directionX;
            rayLength = hit.distance;
            if (collisions.climbingSlope) velocity.y = Tan(collisions.slopeAngle) * std::fabs(velocity.x);
            collisions.left = directionX == -1;
            collisions.right = directionX == 1;
        }
    }
}

// Keeps the distance travelled along the surface equal to the sideways move asked for: 1 unit on
// 30 degrees becomes x 0.87 and y 0.5.
void Controller2D::ClimbSlope(Vector3& velocity, float slopeAngle) {
    float moveDistance = std::fabs(velocity.x);
    float climbVelocityY = Sin(slopeAngle) * moveDistance;
    if (velocity.y > climbVelocityY) return;  // jumping faster than the slope rises
    velocity.y = climbVelocityY;
    velocity.x = Cos(slopeAngle) * moveDistance * Sign(velocity.x);
    // The move now goes up, so the vertical rays will not look for the floor; grounding has to be
    // recorded here.
    collisions.below = true;
    collisions.climbingSlope = true;
    collisions.slopeAngle = slopeAngle;
}

void Controller2D::VerticalCollisions(Vector3& velocity) {
    // Kept because the loop overwrites velocity.y and can flip its sign: falling by 0.2 onto a hit
    // at 0.01 with a skin of 0.015 leaves +0.005.
    const float entryY = velocity.y;
    float directionY = Sign(velocity.y);
    float rayLength = std::fabs(velocity.y) + skinWidth;
    Vector2 direction{0, directionY};
    Vector2 corner = directionY == -1 ? raycastOrigins.bottomLeft : raycastOrigins.topLeft;

    for (int i = 0; i < verticalRayCount; ++i) {
        // Cast from where the box will be after its sideways move.
        Vector2 origin = corner + Vector2(verticalRaySpacing * float(i) + velocity.x, 0);
        engine::RaycastHit hit = Cast(origin, direction, rayLength);
        if (!hit) continue;

        if (hit.collider->GameObject().tag == "Through") {
            if (entryY >= 0) continue;      // passing up through it
            if (hit.distance == 0) continue;  // the feet are already inside it
            if (collisions.fallingThroughPlatform) continue;
            // Takes a full down input of exactly -1. The flag outlives Reset, so the following
            // moves ignore platforms too until the invoked method clears it.
            if (playerInput.y == -1) {
                collisions.fallingThroughPlatform = true;
                Invoke("ResetFallingThroughPlatform", fallThroughTime);
                continue;
            }
        }

        velocity.y = (hit.distance - skinWidth) * directionY;
        rayLength = hit.distance;
        // A ceiling met while climbing shortens the sideways move to match.
        if (collisions.climbingSlope) velocity.x = velocity.y / Tan(collisions.slopeAngle) * Sign(velocity.x);
        collisions.below = directionY == -1;
        collisions.above = entryY >= 0;
    }

    if (collisions.climbingSlope) {
        // A change of slope at the new height.
        float directionX = Sign(velocity.x);
        float length = std::fabs(velocity.x) + skinWidth;
        Vector2 origin = (directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight) + Vector2(0, velocity.y);
        engine::RaycastHit hit = Cast(origin, Vector2(directionX, 0), length);
        if (hit) {
            float angle = SurfaceAngle(hit.normal);
            if (angle != collisions.slopeAngle) {
                velocity.x = (hit.distance - skinWidth) * directionX;
                // Recorded so that the next move finds this angle in slopeAngleOld and does not
                // treat the slope as new.
                collisions.slopeAngle = angle;
            }
        }
    }
}

void Controller2D::DescendSlope(Vector3& velocity) {
    float directionX = Sign(velocity.x);
    // The rear corner, on the uphill side.
    Vector2 origin = directionX == -1 ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
    // The probe is unlimited in effect: a hit farther than the slope the body can follow this frame
    // (distance - skin > tan(maxDescendAngle) × |velocity.x|) changes nothing, so the ray stops there.
    float reach = maxDescendAngle < 89.9f ? Tan(maxDescendAngle) * std::fabs(velocity.x) + skinWidth + 0.01f
                                          : kUnboundedProbe;
    engine::RaycastHit hit = Cast(origin, kDown, reach);
    if (!hit) return;

    float angle = SurfaceAngle(hit.normal);
    // The normal leans the way the body moves only when the ground falls away ahead; flat, too
    // steep or rising ground is left to the other steps.
    if (angle == 0 || angle > maxDescendAngle || Sign(hit.normal.x) != directionX) return;
    if (hit.distance - skinWidth > Tan(angle) * std::fabs(velocity.x)) return;  // too far above to follow

    float moveDistance = std::fabs(velocity.x);
    velocity.x = Cos(angle) * moveDistance * Sign(velocity.x);
    // Subtracted, so the fall already asked for stays in: (1, -0.1) on 30 degrees becomes (0.87,
    // -0.6), and the vertical rays then stop the body at the surface.
    velocity.y -= Sin(angle) * moveDistance;
    collisions.slopeAngle = angle;
    collisions.descendingSlope = true;
    collisions.below = true;
}

// Probes down from the front corner as it was before this move. There is no tag test, so a one-way
// platform counts as ground.
void Controller2D::CheckGroundedAhead(Vector3 /*velocity*/) {
    Vector2 origin = collisions.faceDir == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
    if (Cast(origin, kDown, checkGroundAheadLength)) collisions.isGrounedAhead = true;
}

void Controller2D::ResetFallingThroughPlatform() { collisions.fallingThroughPlatform = false; }

// The method is registered under the name VerticalCollisions passes to Invoke; rename both
// together.
void Controller2D::Describe(Describer& d) {
    RaycastController::Describe(d);
    d.Field("maxClimbAngle", maxClimbAngle)
        .Field("maxDescendAngle", maxDescendAngle)
        .Field("checkGroundAheadLength", checkGroundAheadLength)
        .Field("HandlePhysic", HandlePhysic)
        .Method("ResetFallingThroughPlatform", &Controller2D::ResetFallingThroughPlatform);
}

}  // namespace game
