#include "game/player/WaypointPath.h"

#include "engine/reflect/FieldTraits.h"

#include <algorithm>
#include <cmath>

namespace game {

float WaypointPath::Ease(float x) const {
    float a = easeAmount + 1;
    if (a <= 0) return x;  // the formula has no meaning there (0^a is infinite)
    float xa = std::pow(x, a);
    return xa / (xa + std::pow(1 - x, a));
}

void WaypointPath::BuildGlobalWaypoints(engine::Vector3 origin) {
    globalWaypoints.resize(localWaypoints.size());
    for (size_t i = 0; i < localWaypoints.size(); ++i) globalWaypoints[i] = localWaypoints[i] + origin;
}

engine::Vector3 WaypointPath::StepPath(float time, float deltaTime, engine::Vector3 position) {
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
    return newPosition - position;
}

void WaypointPath::DescribePath(engine::Describer& d) {
    d.Field("localWaypoints", localWaypoints)
        .Field("speed", speed)
        .Field("cyclic", cyclic)
        .Field("waitTime", waitTime)
        .Field("easeAmount", easeAmount);
}

}  // namespace game
