#pragma once
// Conversions between our types and Box2D's, for the physics sources only (Box2D stays out of headers
// the game includes).
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/scene/SceneObject.h"

#include <box2d/box2d.h>

namespace engine::box2d {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

inline Collider* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

/// An object and its descendants are one thing: their colliders neither push nor trigger each other.
bool SameHierarchy(const Collider& a, const Collider& b);

/// The fixture's shape in world units at its body's current transform.
WorldShape ToWorld(const b2Fixture& fixture);

}  // namespace engine::box2d
