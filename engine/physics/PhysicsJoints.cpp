// Spring joints: Box2D distance joints with a stiffness and a length range. Each is made once both of
// its bodies are in the world, and unmade (to be made again later) when either leaves.
#include "engine/physics/Body.h"
#include "engine/physics/Box2DGlue.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeSink.h"
#include "engine/physics/SpringJoint.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

using box2d::ToB2;

void PhysicsWorld::AddJoint(SpringJoint& j) {
    if (j.world) return;
    j.world = this;
    joints.push_back(&j);
    BuildJoint(j);
}

void PhysicsWorld::RemoveJoint(SpringJoint& j) {
    if (j.world != this) return;
    DestroyJoint(j);
    joints.erase(std::find(joints.begin(), joints.end(), &j));
    j.world = nullptr;
}

void PhysicsWorld::BuildJoint(SpringJoint& j) {
    if (j.joint) return;
    Body* own = j.GetComponent<Body>();
    if (!own || !own->proxy) return;
    Body* other = j.connectedBody.Get();
    if (j.connectedBody && !other->proxy) return;  // made once the other body is in the world
    b2Body* bodyA = own->proxy->body;
    b2Body* bodyB = other ? other->proxy->body : ground;
    if (bodyA == bodyB) return;
    b2Vec2 anchorA = bodyA->GetWorldPoint(ToB2(Scaled(j.anchor, own->proxy->scale)));
    b2Vec2 anchorB = other ? bodyB->GetWorldPoint(ToB2(Scaled(j.connectedAnchor, other->proxy->scale)))
                           : ToB2(j.connectedAnchor);
    b2DistanceJointDef def;
    def.Initialize(bodyA, bodyB, anchorA, anchorB);  // rest length = current distance, min = max
    def.collideConnected = j.enableCollision;
    if (j.autoConfigureDistance) j.distance = def.length;
    def.length = std::max(j.distance, b2_linearSlop);
    if (j.frequency > 0) {
        def.minLength = std::max(0.0f, std::min(j.minDistance, def.length));
        def.maxLength = std::max(j.maxDistance, def.length);
        b2LinearStiffness(def.stiffness, def.damping, j.frequency, j.dampingRatio, bodyA, bodyB);
    } else {
        def.minLength = def.maxLength = def.length;  // a rigid rod
    }
    j.joint = world->CreateJoint(&def);
    j.built = j.Current();
}

void PhysicsWorld::DestroyJoint(SpringJoint& j) {
    if (!j.joint) return;
    world->DestroyJoint(j.joint);
    j.joint = nullptr;
}

void PhysicsWorld::DestroyJointsOf(b2Body* body) {
    for (SpringJoint* j : joints)
        if (j->joint && (j->joint->GetBodyA() == body || j->joint->GetBodyB() == body)) DestroyJoint(*j);
}

}  // namespace engine
