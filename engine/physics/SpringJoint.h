#pragma once
// A spring between this object's Body and another Body (or a fixed point of the world), kept within
// [minDistance, maxDistance]. Made once both bodies are in the world; changed fields take effect at the
// next step, or at once with Rebuild().
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class b2Joint;

namespace engine {

class Body;
class PhysicsWorld;

class SpringJoint : public Component {
public:
    ~SpringJoint() override;

    /// The other end; none ties the spring to `connectedAnchor` as a world point.
    Ref<Body> connectedBody;
    /// On this body, in the object's local units.
    Vector2 anchor;
    /// On the connected body in its local units, or a world point without one.
    Vector2 connectedAnchor;
    /// Rest length taken from the anchors' distance when the joint is made.
    bool autoConfigureDistance = true;
    float distance = 1;
    /// Oscillations per second; 0 makes a rigid rod of length `distance`.
    float frequency = 1;
    float dampingRatio = 0;
    float minDistance = 0;
    float maxDistance = 1e6f;
    /// Whether the two bodies still collide with each other.
    bool enableCollision = false;

    bool Connected() const { return joint != nullptr; }
    /// The current distance between the anchors, or 0 before the joint is made.
    float CurrentDistance() const;
    void Rebuild();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Describe(Describer& d) override;

private:
    friend class PhysicsWorld;
    struct Settings {
        Body* connected;
        Vector2 anchor, connectedAnchor;
        float distance, frequency, dampingRatio, minDistance, maxDistance;
        bool autoConfigureDistance, enableCollision;
        bool operator==(const Settings&) const = default;
    };
    Settings Current() const;
    /// Fields changed since the joint was made (they take effect at the next step).
    bool SettingsChanged() const { return !(Current() == built); }

    PhysicsWorld* world = nullptr;
    b2Joint* joint = nullptr;
    Settings built{};
};

}  // namespace engine
