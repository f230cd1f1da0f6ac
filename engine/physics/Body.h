#pragma once
// A rigid body on the object: dynamic (moved by gravity, forces and contacts; the transform follows it
// after each step) or kinematic (moved to its transform before each step). Colliders on the same object
// are its shapes; without colliders it still falls, as a point with the given mass.
#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
struct PhysicsProxy;

class Body : public Component {
public:
    ~Body() override;

    float mass = 1;           ///< kilograms; the shapes' inertia is scaled to it
    float gravityScale = 1;   ///< multiplies the world gravity (0, -9.81)
    bool isKinematic = false;
    bool freezeRotation = false;
    float linearDrag = 0;
    float angularDrag = 0.05f;

    /// Units per second; readable and settable before the body joins the world. Setters and forces refuse
    /// values that are not finite numbers (one warning per body).
    Vector2 Velocity() const;
    void SetVelocity(Vector2 v);
    /// Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(Vector2 force, ForceMode mode = ForceMode::Force);
    /// Newton-metres (Force) or their impulse (Impulse), counter-clockwise.
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);
    float Mass() const { return mass; }
    void SetMass(float kilograms);
    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool kinematic);
    /// Position of the body in the world (the object's position once synced).
    Vector2 Position() const;
    bool Attached() const { return world != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Describe(Describer& d) override;

private:
    friend class PhysicsWorld;
    /// False, after one warning per body, for a velocity, force or torque Box2D must not see.
    bool Finite(const char* what, bool finite);
    bool reportedNonFinite = false;
    PhysicsWorld* world = nullptr;
    PhysicsProxy* proxy = nullptr;
    // Held while detached and handed to the body when it joins.
    Vector2 velocity;
    float angularVelocity = 0;
    Vector2 pendingForce, pendingImpulse;
    float pendingTorque = 0, pendingAngularImpulse = 0;
    // The field values the body was last given, to notice changes made by game code.
    float appliedMass = -1, appliedGravityScale = 1, appliedLinearDrag = 0, appliedAngularDrag = 0;
    bool appliedKinematic = false, appliedFreezeRotation = false;
};

}  // namespace engine
