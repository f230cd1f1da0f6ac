/*
 * Enters the physics components in the registry, each under a string equal to its class name.
 * PointsCollider is left out, being only a base with a protected constructor that the concrete
 * colliders build on.
 */
#include "engine/physics/RegisterPhysics.h"

#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/SpringJoint.h"
#include "engine/reflect/Registry.h"

namespace engine {

void RegisterPhysics(Registry& registry) {
    registry.Register<BoxCollider2D>("BoxCollider2D");
    registry.Register<CircleCollider2D>("CircleCollider2D");
    registry.Register<PolygonCollider2D>("PolygonCollider2D");
    registry.Register<EdgeCollider2D>("EdgeCollider2D");
    registry.Register<Body>("Body");
    registry.Register<SpringJoint>("SpringJoint");
}

}  // namespace engine
