/*
 * Forwards velocity, force, torque and position calls to the Box2D body while a proxy exists, and
 * otherwise works from the members and the object's transform. Registration and the live body are
 * separate states: `world` guards adding and removing, while `proxy` decides where values are read
 * and written. Angles are degrees in this interface and radians at the Box2D calls.
 */
#include "engine/physics/Body.h"

#include "engine/core/Log.h"
#include "engine/physics/Box2DGlue.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Describer.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/scene/Scene.h"

namespace engine {

using box2d::FromB2;
using box2d::ToB2;

Body::~Body() {
    if (world) world->RemoveBody(*this);
}

Vector2 Body::Velocity() const { return proxy ? FromB2(proxy->body->GetLinearVelocity()) : velocity; }

// The caller passes the outcome of its own test. Velocity, force and torque share one flag, so
// after a refused force a refused torque is dropped silently.
bool Body::Finite(const char* what, bool finite) {
    if (finite) return true;
    if (!reportedNonFinite)
        Log::Warning("physics: refused a {} for \"{}\" that is not a finite number", what, GameObject().Path());
    reportedNonFinite = true;
    return false;
}

void Body::SetVelocity(Vector2 v) {
    if (!Finite("velocity", math::IsFinite(v))) return;
    // Stored even when a body exists, but Velocity() reads the live body then, because contacts
    // and gravity change it after this call.
    velocity = v;
    if (proxy) proxy->body->SetLinearVelocity(ToB2(v));
}

float Body::AngularVelocity() const {
    return proxy ? proxy->body->GetAngularVelocity() * math::Rad2Deg : angularVelocity;
}

void Body::SetAngularVelocity(float degreesPerSecond) {
    if (!Finite("angular velocity", math::IsFinite(degreesPerSecond))) return;
    angularVelocity = degreesPerSecond;
    if (proxy) proxy->body->SetAngularVelocity(degreesPerSecond * math::Deg2Rad);
}

void Body::AddForce(Vector2 force, ForceMode mode) {
    if (!Finite("force", math::IsFinite(force))) return;
    // Calls add up until there is a body: (1, 0) then (2, 0) leaves (3, 0). Forces and impulses
    // have separate sums because only a force is scaled by the step time.
    if (!proxy) {
        (mode == ForceMode::Force ? pendingForce : pendingImpulse) += force;
        return;
    }
    // The `true` wakes a sleeping body; without it Box2D would ignore the force.
    if (mode == ForceMode::Force) proxy->body->ApplyForceToCenter(ToB2(force), true);
    else proxy->body->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void Body::AddTorque(float torque, ForceMode mode) {
    if (!Finite("torque", math::IsFinite(torque))) return;
    if (!proxy) {
        (mode == ForceMode::Force ? pendingTorque : pendingAngularImpulse) += torque;
        return;
    }
    if (mode == ForceMode::Force) proxy->body->ApplyTorque(torque, true);
    else proxy->body->ApplyAngularImpulse(torque, true);
}

void Body::SetMass(float kilograms) {
    mass = kilograms;
    // Only the proxy is tested, so a body that has a proxy must also have its world set.
    if (proxy) world->RefreshBody(*this);
}

void Body::SetKinematic(bool kinematic) {
    isKinematic = kinematic;
    if (proxy) world->RefreshBody(*this);
}

Vector2 Body::Position() const {
    return proxy ? FromB2(proxy->body->GetPosition()) : GetTransform().Position().XY();
}

void Body::OnEnable() {
    if (!world) PhysicsWorld::Of(GetScene()).AddBody(*this);
}

void Body::OnDisable() {
    if (world) world->RemoveBody(*this);
}

void Body::OnDestroy() {
    if (world) world->RemoveBody(*this);
}

void Body::Describe(Describer& d) {
    d.Field("mass", mass)
        .Field("gravityScale", gravityScale)
        .Field("isKinematic", isKinematic)
        .Field("freezeRotation", freezeRotation)
        .Field("linearDrag", linearDrag)
        .Field("angularDrag", angularDrag);
}

}  // namespace engine
