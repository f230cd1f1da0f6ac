#include "game/player/WaypointPath.h"
#include "engine/core/DetMath.h"

#include "engine/core/Log.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace game {

float WaypointPath::Ease(float x) const {
    float a = easeAmount + 1;
    x = engine::math::Clamp01(x);
    if (!(a > 0) || !std::isfinite(a)) return x;  // the formula has no meaning there (0^a is infinite)
    if (x <= 0 || x >= 1) return x;
    // x^a / (x^a + (1 - x)^a) written as 1 / (1 + ((1 - x) / x)^a): with a large exponent both powers
    // underflow to 0 and the plain form gives 0/0; here the power only runs to 0 or infinity.
    return 1 / (1 + engine::det::Pow((1 - x) / x, a));
}

void WaypointPath::BuildGlobalWaypoints(engine::Vector3 origin) {
    globalWaypoints.resize(localWaypoints.size());
    for (size_t i = 0; i < localWaypoints.size(); ++i) globalWaypoints[i] = localWaypoints[i] + origin;
}

engine::Vector3 WaypointPath::StepPath(float time, float deltaTime, engine::Vector3 position,
                                       const engine::SceneObject& owner) {
    if (time < nextMoveTime || globalWaypoints.empty()) return {};
    int n = static_cast<int>(globalWaypoints.size());
    fromWaypointIndex %= n;
    if (fromWaypointIndex < 0) fromWaypointIndex += n;
    int toWaypointIndex = (fromWaypointIndex + 1) % n;
    engine::Vector3 from = globalWaypoints[static_cast<size_t>(fromWaypointIndex)];
    engine::Vector3 to = globalWaypoints[static_cast<size_t>(toWaypointIndex)];
    float distance = (to - from).Length();
    // A leg of length 0 ends at once.
    percentBetweenWaypoints =
        distance > 0 ? engine::math::Clamp01(percentBetweenWaypoints + deltaTime * speed / distance) : 1.0f;
    float eased = engine::math::Clamp01(Ease(percentBetweenWaypoints));
    engine::Vector3 newPosition = from + (to - from) * eased;

    if (percentBetweenWaypoints >= 1) {
        percentBetweenWaypoints = 0;
        fromWaypointIndex += 1;
        if (!cyclic && fromWaypointIndex >= n - 1) {
            fromWaypointIndex = 0;
            std::reverse(globalWaypoints.begin(), globalWaypoints.end());
        }
        nextMoveTime = time + waitTime;
    }
    engine::Vector3 step = newPosition - position;
    if (!engine::math::IsFinite(step)) {
        // Waypoints at the far ends of the float range overflow; the mover stays where it is.
        if (!reportedNonFinite)
            engine::Log::Warning("{}: its path gives a position that is not a finite number; it stays where it is",
                                 owner.Path());
        reportedNonFinite = true;
        return {};
    }
    return step;
}

void WaypointPath::DescribePath(engine::Describer& d) {
    d.Field("localWaypoints", localWaypoints)
        .Field("speed", speed)
        .Field("cyclic", cyclic)
        .Field("waitTime", waitTime)
        .Field("easeAmount", easeAmount);
}

}  // namespace game
