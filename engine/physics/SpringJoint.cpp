/*
 * Enters the spring in its scene's PhysicsWorld when enabled and takes it out when disabled or
 * destroyed. The world makes and destroys the Box2D joint; `world` tells whether the spring is
 * entered, and `joint` whether it has been made. Current gathers the fields into one value for
 * comparison with those the joint was built from.
 */
#include "engine/physics/SpringJoint.h"

#include "engine/physics/Body.h"
#include "engine/physics/Box2DGlue.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Describer.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/scene/Scene.h"

namespace engine {

SpringJoint::~SpringJoint() {
    if (world) world->RemoveJoint(*this);
}

float SpringJoint::CurrentDistance() const {
    if (!joint) return 0;
    return (joint->GetAnchorA() - joint->GetAnchorB()).Length();
}

SpringJoint::Settings SpringJoint::Current() const {
    // Matched to the members of Settings by position, so the two orders must change together.
    return {connectedBody.Get(), anchor,       connectedAnchor,       distance,        frequency,
            dampingRatio,        minDistance, maxDistance,           autoConfigureDistance, enableCollision};
}

// Does nothing outside a world. The old joint is destroyed before its replacement is built.
void SpringJoint::Rebuild() {
    if (!world) return;
    world->DestroyJoint(*this);
    world->BuildJoint(*this);
}

void SpringJoint::OnEnable() {
    // The check keeps a spring already in a world from being added twice.
    if (!world) PhysicsWorld::Of(GetScene()).AddJoint(*this);
}

void SpringJoint::OnDisable() {
    if (world) world->RemoveJoint(*this);
}

void SpringJoint::OnDestroy() {
    if (world) world->RemoveJoint(*this);
}

void SpringJoint::Describe(Describer& d) {
    d.Field("connectedBody", connectedBody)
        .Field("anchor", anchor)
        .Field("connectedAnchor", connectedAnchor)
        .Field("autoConfigureDistance", autoConfigureDistance)
        .Field("distance", distance)
        .Field("frequency", frequency)
        .Field("dampingRatio", dampingRatio)
        .Field("minDistance", minDistance)
        .Field("maxDistance", maxDistance)
        .Field("enableCollision", enableCollision);
}

}  // namespace engine
