#pragma once
// A moving platform: travels its waypoint path and carries its passengers. Every character on
// passengerMask that rides on it, is pushed by it or is lifted by it is moved through its own
// Controller2D in the same frame, so riders stay on and pushed bodies stop at walls.
#include "game/player/RaycastController.h"
#include "game/player/WaypointPath.h"

#include <unordered_map>
#include <vector>

namespace game {

class Controller2D;

class PlatformController : public RaycastController, public WaypointPath {
public:
    struct PassengerMovement {
        Transform* transform = nullptr;
        Vector3 velocity;  ///< displacement to apply this frame
        bool standingOnPlatform = false;
        bool moveBeforePlatform = false;
    };

    void Start() override;
    void Update() override;
    void Describe(Describer& d) override;

    /// This frame's displacement along the path.
    Vector3 CalculatePlatformMovement();
    /// Fills passengerMovement for a platform displacement of `velocity`; each passenger at most once.
    void CalculatePassengerMovement(Vector3 velocity);
    /// Moves the passengers whose moveBeforePlatform equals `beforeMovePlatform`.
    void MovePassengers(bool beforeMovePlatform);

    uint32_t passengerMask = 0;
    std::vector<PassengerMovement> passengerMovement;
    /// Controllers of passengers met so far; an entry whose controller is gone is looked up again.
    /// By the passenger object's serial: a transform's address can come back for a new object.
    std::unordered_map<uint64_t, Ref<Controller2D>> passengerDictionary;

private:
    /// Adds the passenger hit by `hit` unless the ray started inside it or it was handled this frame.
    bool TakePassenger(const engine::RaycastHit& hit, Transform*& passenger);
    engine::RaycastHit CastPassengers(Vector2 origin, Vector2 direction, float length);

    std::vector<const Transform*> movedPassengers;  // this frame's, kept to reuse its storage
};

}  // namespace game
