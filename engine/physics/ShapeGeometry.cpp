/*
 * Tests and measures convex shapes in world space, and cuts outlines into triangles. Overlap sends
 * pairs with a circle to a closest-point test, pairs of upright boxes to a comparison of their
 * extents, and the rest to separating axes taken from both shapes' edges. The polygon tests rely
 * on counter-clockwise vertices, which Triangulate produces from either winding. The functions
 * share no state.
 */
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::geometry {
namespace {

// Positive when `b` points counter-clockwise of `a`: (1, 0) with (0, 1) gives 1.
constexpr float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

Vector2 ClosestOnSegment(Vector2 a, Vector2 b, Vector2 p) {
    Vector2 ab = b - a;
    float len2 = ab.SqrLength();
    // Clamping keeps the point between the ends: from (0, 0) to (4, 0) with p (6, 3), t is 24 / 16
    // = 1.5, cut to 1, giving (4, 0). A segment of no length yields `a` instead of dividing by
    // zero.
    float t = len2 > 0 ? math::Clamp01(Vector2::Dot(p - a, ab) / len2) : 0;
    return a + ab * t;
}

// Leaves in `lo` and `hi` the interval the vertices cover along the axis. Reads vertices only, so
// circles must not come here.
void Project(const WorldShape& s, Vector2 axis, float& lo, float& hi) {
    lo = hi = Vector2::Dot(s.vertices[0], axis);
    for (int i = 1; i < s.count; ++i) {
        float d = Vector2::Dot(s.vertices[i], axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

// Separating axes from the edges of `s` (a segment has one axis).
bool SeparatedByEdgesOf(const WorldShape& s, const WorldShape& other) {
    int edges = s.count == 2 ? 1 : s.count;
    for (int i = 0; i < edges; ++i) {
        Vector2 e = s.vertices[(i + 1) % s.count] - s.vertices[i];
        // The edge's normal, at unit length so that projections, and the tolerance compared with
        // them, are in world units.
        Vector2 axis = Vector2{e.y, -e.x}.Normalized();
        // A zero axis would project both shapes to 0 and report them as separated.
        if (axis == Vector2{}) continue;
        float loA, hiA, loB, hiB;
        Project(s, axis, loA, hiA);
        Project(other, axis, loB, hiB);
        // One axis with a gap is proof enough. Intervals [0, 1] and [1, 2] only touch: 1 <= 1 +
        // 0.00001, so they count as separated.
        if (hiA <= loB + OverlapTolerance || hiB <= loA + OverlapTolerance) return true;
    }
    return false;
}

// A box with edges along the axes (most colliders): its edge axes are exactly (±1, 0) and (0, ±1), since
// sqrt(w * w) is |w| in floats, so projections onto them are the coordinates themselves. An edge too short
// to give an axis is left to the general test.
bool AxisAlignedBox(const WorldShape& s) {
    if (s.kind != WorldShape::Kind::Polygon || s.count != 4) return false;
    for (int i = 0; i < 4; ++i) {
        Vector2 e = s.vertices[(i + 1) % 4] - s.vertices[i];
        if (!((e.x == 0 && std::fabs(e.y) > 1e-6f) || (e.y == 0 && std::fabs(e.x) > 1e-6f))) return false;
    }
    return true;
}

bool SeparatedOn(float loA, float hiA, float loB, float hiB) {
    return hiA <= loB + OverlapTolerance || hiB <= loA + OverlapTolerance;
}

// The edge test of two such boxes: each box's four axes are the same four, so eight tests come down to
// four, each computed as the general test computes it (the negative axes on negated coordinates).
void Extent(const WorldShape& s, Vector2& lo, Vector2& hi) {
    lo = hi = s.vertices[0];
    for (int i = 1; i < s.count; ++i) {
        lo = {std::min(lo.x, s.vertices[i].x), std::min(lo.y, s.vertices[i].y)};
        hi = {std::max(hi.x, s.vertices[i].x), std::max(hi.y, s.vertices[i].y)};
    }
}

bool BoxesSeparated(const WorldShape& a, const WorldShape& b) {
    Vector2 loA, hiA, loB, hiB;
    Extent(a, loA, hiA);
    Extent(b, loB, hiB);
    float loAx = loA.x, hiAx = hiA.x, loBx = loB.x, hiBx = hiB.x;
    float loAy = loA.y, hiAy = hiA.y, loBy = loB.y, hiBy = hiB.y;
    return SeparatedOn(loAx, hiAx, loBx, hiBx) || SeparatedOn(-hiAx, -loAx, -hiBx, -loBx) ||
           SeparatedOn(loAy, hiAy, loBy, hiBy) || SeparatedOn(-hiAy, -loAy, -hiBy, -loBy);
}

// Measures from the circle's centre to the nearest point of the other shape, which is overlapped
// when that lies closer than the radius by more than the tolerance.
bool CircleOverlaps(const WorldShape& circle, const WorldShape& other) {
    if (other.kind == WorldShape::Kind::Circle)
        return Vector2::Distance(circle.center, other.center) < circle.radius + other.radius - OverlapTolerance;
    float d;
    ClosestPoint(other, circle.center, d);
    if (d > 0) return d < circle.radius - OverlapTolerance;
    // The centre is inside a polygon: overlapping unless the circle is vanishingly small.
    return circle.radius > OverlapTolerance || other.kind == WorldShape::Kind::Polygon;
}

}  // namespace

// Circles are sorted out first because the edge tests read vertices. Both shapes must supply axes
// in the general case: a gap may show only along a normal of one of them.
bool Overlap(const WorldShape& a, const WorldShape& b) {
    if (a.kind == WorldShape::Kind::Circle) return CircleOverlaps(a, b);
    if (b.kind == WorldShape::Kind::Circle) return CircleOverlaps(b, a);
    if (AxisAlignedBox(a) && AxisAlignedBox(b)) return !BoxesSeparated(a, b);
    return !SeparatedByEdgesOf(a, b) && !SeparatedByEdgesOf(b, a);
}

bool Contains(const WorldShape& s, Vector2 p) {
    switch (s.kind) {
    case WorldShape::Kind::Circle: return (p - s.center).SqrLength() <= s.radius * s.radius;
    case WorldShape::Kind::Segment: return false;
    case WorldShape::Kind::Polygon:
        // Inside means left of or on every edge of a counter-clockwise outline; one edge with the
        // point on its right settles it.
        for (int i = 0; i < s.count; ++i)
            if (Cross(s.vertices[(i + 1) % s.count] - s.vertices[i], p - s.vertices[i]) < 0) return false;
        return true;
    }
    return false;
}

Vector2 ClosestPoint(const WorldShape& s, Vector2 p, float& distance) {
    if (s.kind == WorldShape::Kind::Circle) {
        Vector2 d = p - s.center;
        float len = d.Length();
        if (len <= s.radius) {
            distance = 0;
            return p;
        }
        distance = len - s.radius;
        // Beyond the radius `len` is above zero, so the division holds. Radius 2 around the origin
        // and p (5, 0) give distance 3 and point (2, 0).
        return s.center + d * (s.radius / len);
    }
    if (s.kind == WorldShape::Kind::Polygon && Contains(s, p)) {
        distance = 0;
        return p;
    }
    // A segment's second edge would be the first one reversed.
    int edges = s.count == 2 ? 1 : s.count;
    Vector2 best = s.vertices[0];
    // Squared distances are enough for comparing; the one root is taken at the end.
    float bestD2 = (p - best).SqrLength();
    for (int i = 0; i < edges; ++i) {
        Vector2 q = ClosestOnSegment(s.vertices[i], s.vertices[(i + 1) % s.count], p);
        float d2 = (p - q).SqrLength();
        if (d2 < bestD2) {
            bestD2 = d2;
            best = q;
        }
    }
    distance = std::sqrt(bestD2);
    return best;
}

Rect Bounds(const WorldShape& s) {
    if (s.kind == WorldShape::Kind::Circle)
        return {s.center.x - s.radius, s.center.y - s.radius, 2 * s.radius, 2 * s.radius};
    Vector2 lo = s.vertices[0], hi = s.vertices[0];
    for (int i = 1; i < s.count; ++i) {
        lo = {std::min(lo.x, s.vertices[i].x), std::min(lo.y, s.vertices[i].y)};
        hi = {std::max(hi.x, s.vertices[i].x), std::max(hi.y, s.vertices[i].y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Sums the cross products of neighbouring points, each twice a triangle's signed area from the
// origin. The unit square from (0, 0) gives 0 + 1 + 1 + 0 = 2, halved to 1.
float SignedArea(const Vector2* points, int count) {
    float twice = 0;
    for (int i = 0; i < count; ++i) twice += Cross(points[i], points[(i + 1) % count]);
    return twice / 2;
}

// Convex when the corners turn the same way, in either winding. Nearly straight corners are passed
// over, and an outline with no real turn is not convex.
bool IsConvex(const Vector2* points, int count) {
    if (count < 3) return false;
    int sign = 0;
    for (int i = 0; i < count; ++i) {
        Vector2 a = points[i], b = points[(i + 1) % count], c = points[(i + 2) % count];
        float z = Cross(b - a, c - b);
        if (std::fabs(z) < 1e-9f) continue;
        int s = z > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    return sign != 0;
}

int Triangulate(const Vector2* points, int count, Vector2 (*out)[3]) {
    // Ear clipping: fine for the small outlines of slopes and tile shapes.
    std::vector<Vector2> ring(points, points + count);
    // The ear tests below take a left turn as convex, which holds only for a counter-clockwise
    // ring.
    if (SignedArea(ring.data(), count) < 0) std::reverse(ring.begin(), ring.end());
    int made = 0;
    int guard = 0;
    size_t i = 0;
    // Each ear removes one point, so five points make two ears and a last triangle. The guard ends
    // the search on outlines that run out of ears.
    while (ring.size() > 3 && guard < count * count) {
        ++guard;
        size_t n = ring.size();
        Vector2 a = ring[(i + n - 1) % n], b = ring[i % n], c = ring[(i + 1) % n];
        bool ear = Cross(b - a, c - b) > 1e-9f;
        for (size_t k = 0; ear && k < n; ++k) {
            Vector2 p = ring[k];
            // Compared by value, so points that coincide with a corner do not block the ear
            // either.
            if (p == a || p == b || p == c) continue;
            // A point inside the triangle or on its border blocks the ear.
            if (Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0) ear = false;
        }
        if (ear) {
            out[made][0] = a;
            out[made][1] = b;
            out[made][2] = c;
            ++made;
            // `i` stays put and now names the point after the removed one; the wrap below covers
            // removal of the last.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % n));
        } else {
            ++i;
        }
        if (!ring.empty()) i %= ring.size();
    }
    // The remaining triangle is dropped when it has practically no area.
    if (ring.size() == 3 && SignedArea(ring.data(), 3) > 1e-9f) {
        out[made][0] = ring[0];
        out[made][1] = ring[1];
        out[made][2] = ring[2];
        ++made;
    }
    return made;
}

}  // namespace engine::geometry
