#pragma once
// Exact geometry on world-space shapes for trigger overlaps and queries. Unlike Box2D's own overlap
// tests these ignore the polygon skin: shapes that only touch do not overlap.
#include "engine/core/Math.h"

namespace engine {

/// A convex polygon (counter-clockwise), a circle or a segment, in world units.
struct WorldShape {
    static constexpr int MaxVertices = 8;
    enum class Kind { Polygon, Circle, Segment } kind = Kind::Polygon;
    int count = 0;  ///< vertices: polygon 3..8, segment 2, circle 0
    Vector2 vertices[MaxVertices];
    Vector2 center;  ///< circle centre
    float radius = 0;
};

namespace geometry {

/// Penetration below this (in units) counts as touching; it only absorbs float rounding.
constexpr float OverlapTolerance = 1e-5f;

/// True when the shapes share an area (or a segment crosses into it) deeper than the tolerance.
bool Overlap(const WorldShape& a, const WorldShape& b);
/// True when `p` is inside the shape or on its boundary (segments never contain a point).
bool Contains(const WorldShape& s, Vector2 p);
/// The point of the shape closest to `p` (`p` itself when inside) and its distance (0 when inside).
Vector2 ClosestPoint(const WorldShape& s, Vector2 p, float& distance);
/// The world bounding box.
Rect Bounds(const WorldShape& s);

/// Signed area of a closed polygon: positive when counter-clockwise.
float SignedArea(const Vector2* points, int count);
bool IsConvex(const Vector2* points, int count);
/// Splits a simple polygon (any winding) into counter-clockwise triangles written to `out` (room for
/// count - 2); returns how many. A polygon that is not simple yields fewer.
int Triangulate(const Vector2* points, int count, Vector2 (*out)[3]);

}  // namespace geometry
}  // namespace engine
