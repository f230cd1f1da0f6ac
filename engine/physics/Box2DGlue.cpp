/*
 * Tells whether two colliders belong to one object tree, and copies a Box2D fixture's shape into
 * world space for overlap tests that work without Box2D.
 */
#include "engine/physics/Box2DGlue.h"

namespace engine::box2d {

bool SameHierarchy(const Collider& a, const Collider& b) {
    const Transform& ta = a.GameObject().GetTransform();
    const Transform& tb = b.GameObject().GetTransform();
    // Two roots are related only if they are the same object. Otherwise either one may be the
    // ancestor, so both directions are asked; siblings under one parent do not count as related.
    if (!ta.Parent() && !tb.Parent()) return &ta == &tb;
    return ta.IsChildOf(tb) || tb.IsChildOf(ta);
}

WorldShape ToWorld(const b2Fixture& fixture) {
    WorldShape s;
    const b2Transform& xf = fixture.GetBody()->GetTransform();
    const b2Shape* shape = fixture.GetShape();
    switch (shape->GetType()) {
    case b2Shape::e_circle: {
        auto* c = static_cast<const b2CircleShape*>(shape);
        s.kind = WorldShape::Kind::Circle;
        // b2Mul rotates the local point and then adds the body's position. A b2Transform carries
        // no scale, so the radius is copied unchanged.
        s.center = FromB2(b2Mul(xf, c->m_p));
        s.radius = c->m_radius;
        break;
    }
    case b2Shape::e_edge: {
        auto* e = static_cast<const b2EdgeShape*>(shape);
        s.kind = WorldShape::Kind::Segment;
        s.count = 2;
        s.vertices[0] = FromB2(b2Mul(xf, e->m_vertex1));
        s.vertices[1] = FromB2(b2Mul(xf, e->m_vertex2));
        break;
    }
    case b2Shape::e_polygon: {
        auto* p = static_cast<const b2PolygonShape*>(shape);
        s.kind = WorldShape::Kind::Polygon;
        s.count = p->m_count;
        for (int i = 0; i < p->m_count; ++i) s.vertices[i] = FromB2(b2Mul(xf, p->m_vertices[i]));
        break;
    }
    default: break;  // chains are never made: edge colliders use one edge per segment
    }
    return s;
}

}  // namespace engine::box2d
