#pragma once
// The box mover of every character: takes the displacement its owner wants this frame, shortens or bends
// it against walls, floors, ceilings and slopes, lets the body pass up through one-way ("Through")
// platforms and drop down through them on request, moves the object and leaves the record `collisions`.
#include "game/player/CollisionInfo.h"
#include "game/player/RaycastController.h"

namespace game {

class Controller2D : public RaycastController {
public:
    void Start() override;
    void Describe(Describer& d) override;

    /// Move with no directional input.
    void Move(Vector3 velocity, bool standingOnPlatform);
    /// `velocity` is this frame's displacement in world units; `input.y` of exactly -1 asks to drop through
    /// a one-way platform; `standingOnPlatform` forces collisions.below. A displacement that is not a finite
    /// number is refused (one warning per controller): the body stays and `collisions` keep last frame's.
    void Move(Vector3 velocity, Vector2 input, bool standingOnPlatform);

    /// Ends a drop-through; called by name 0.2 s after one starts.
    void ResetFallingThroughPlatform();

    float maxClimbAngle = 80;    ///< degrees; steeper surfaces are walls
    float maxDescendAngle = 80;  ///< degrees
    float checkGroundAheadLength = 0.35f;
    CollisionInfo collisions;
    Vector2 playerInput;
    /// When false, Move skips wall, floor and ceiling collisions (a dead body falls out of the level).
    bool HandlePhysic = true;

    /// Seconds a drop-through ignores one-way platforms.
    static constexpr float fallThroughTime = 0.2f;

protected:
    void HorizontalCollisions(Vector3& velocity);
    void VerticalCollisions(Vector3& velocity);
    void ClimbSlope(Vector3& velocity, float slopeAngle);
    void DescendSlope(Vector3& velocity);
    void CheckGroundedAhead(Vector3 velocity);

private:
    bool reportedNonFinite = false;
};

}  // namespace game
