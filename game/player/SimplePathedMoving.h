#pragma once
// An object that only travels a waypoint path (decoration, hazards); it carries nothing.
#include "game/common/EngineTypes.h"
#include "game/player/WaypointPath.h"

namespace game {

class SimplePathedMoving : public Component, public WaypointPath {
public:
    void Start() override;
    void Update() override;
    void Describe(Describer& d) override;

    /// This frame's displacement along the path.
    Vector3 CalculatePlatformMovement();
};

}  // namespace game
