#pragma once
// Travel along waypoints with an ease in and out of each, a pause at every waypoint, shuttling back and
// forth or looping. Shared by the moving platforms and the simple path movers; the owner supplies the
// game time, frame time and its own position.
#include "engine/core/Math.h"

#include <vector>

namespace engine {
class Describer;
class SceneObject;
}  // namespace engine

namespace game {

class WaypointPath {
public:
    /// x^a / (x^a + (1 − x)^a) with a = easeAmount + 1: easeAmount 0 is linear, more starts and stops gently.
    float Ease(float x) const;

    std::vector<engine::Vector3> localWaypoints;   ///< relative to the position at start
    std::vector<engine::Vector3> globalWaypoints;  ///< world points, built at start; reversed at each end when not cyclic
    float speed = 0;                               ///< world units per second
    bool cyclic = false;                           ///< after the last waypoint go on to the first
    float waitTime = 0;                            ///< seconds of pause at each waypoint
    float easeAmount = 0;
    int fromWaypointIndex = 0;                     ///< the waypoint last left
    float percentBetweenWaypoints = 0;             ///< 0 to 1 from it to the next
    float nextMoveTime = 0;                        ///< game time until which the mover stands still

private:
    bool reportedNonFinite = false;

protected:
    /// Fills globalWaypoints from localWaypoints and the start position.
    void BuildGlobalWaypoints(engine::Vector3 origin);
    /// This frame's displacement from `position`; zero while waiting or without waypoints, and zero (with
    /// one warning naming `owner`) when the step is not a finite number.
    engine::Vector3 StepPath(float time, float deltaTime, engine::Vector3 position, const engine::SceneObject& owner);
    void DescribePath(engine::Describer& d);
};

}  // namespace game
