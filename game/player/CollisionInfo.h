#pragma once
#include "engine/core/Math.h"

namespace game {

/// What the last Controller2D.Move touched. Owners read it to decide whether they stand, hit a wall or a
/// ceiling.
struct CollisionInfo {
    bool above = false;   ///< a ray moving up hit something
    bool below = false;   ///< standing: a downward hit, a slope climbed or descended, or on a platform
    bool left = false;    ///< blocked sideways while facing left
    bool right = false;   ///< blocked sideways while facing right
    bool isGrounedAhead = false;  ///< the ledge probe in front of the feet found ground
    bool climbingSlope = false;
    bool descendingSlope = false;
    float slopeAngle = 0;     ///< degrees, this move
    float slopeAngleOld = 0;  ///< degrees, the previous move
    engine::Vector3 velocityOld;  ///< the displacement asked for this move, before corrections
    int faceDir = 0;              ///< +1 right, -1 left: the side the sideways rays look to
    bool fallingThroughPlatform = false;  ///< one-way platforms are ignored while true

    /// Clears the contact flags for a new move; keeps velocityOld, faceDir and fallingThroughPlatform.
    void Reset() {
        above = below = left = right = false;
        isGrounedAhead = climbingSlope = descendingSlope = false;
        slopeAngleOld = slopeAngle;
        slopeAngle = 0;
    }
};

}  // namespace game
