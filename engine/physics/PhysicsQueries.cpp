// Ray casts and overlap queries straight on Box2D's broad-phase tree (solids) and the trigger tree, with no
// allocation per call; a query whose layer mask holds no trigger never walks the trigger tree.
#include "engine/core/Log.h"
#include "engine/core/DetMath.h"
#include "engine/physics/Box2DGlue.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerTree.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float MaxRayLength = 1e5f;

bool AabbHolds(const b2AABB& box, b2Vec2 p) {
    return p.x >= box.lowerBound.x && p.x <= box.upperBound.x && p.y >= box.lowerBound.y && p.y <= box.upperBound.y;
}

// Solids are in Box2D's broad-phase, triggers in our TriggerTree: both hold b2FixtureProxy nodes.
template <class Tree> b2FixtureProxy& ProxyOf(const Tree& tree, int32 id) {
    return *static_cast<b2FixtureProxy*>(tree.GetUserData(id));
}

bool OnMask(const Collider* c, uint32_t mask) { return c && LayerMask::Contains(mask, c->Layer()); }

// One walk of the tree finds both a collider holding the origin (Box2D's ray casts skip those) and the
// nearest hit along the ray, clipping the ray as it goes.
template <class Tree> struct RayWalk {
    const Tree& tree;
    uint32_t mask;
    b2Vec2 origin;
    RaycastHit& hit;
    float RayCastCallback(const b2RayCastInput& input, int32 id) {
        b2FixtureProxy& fp = ProxyOf(tree, id);
        Collider* c = box2d::ColliderOf(fp.fixture);
        if (!OnMask(c, mask)) return -1;
        if (AabbHolds(fp.aabb, origin) && fp.fixture->TestPoint(origin)) {
            hit.collider = c;
            hit.fraction = 0;
            hit.normal = {};
            return 0;  // nothing is nearer: stop
        }
        b2RayCastOutput out;
        if (!fp.fixture->RayCast(&out, input, fp.childIndex)) return -1;
        hit.collider = c;
        hit.fraction = out.fraction;
        hit.normal = box2d::FromB2(out.normal);
        return out.fraction;
    }
};

// Colliders holding a point; the earliest created wins.
template <class Tree> struct PointWalk {
    const Tree& tree;
    uint32_t mask;
    b2Vec2 point;
    Collider* best = nullptr;
    bool QueryCallback(int32 id) {
        b2FixtureProxy& fp = ProxyOf(tree, id);
        Collider* c = box2d::ColliderOf(fp.fixture);
        if (!OnMask(c, mask) || (best && best->Serial() <= c->Serial())) return true;
        if (AabbHolds(fp.aabb, point) && fp.fixture->TestPoint(point)) best = c;
        return true;
    }
};

// Every collider within `radius` of a centre, with its closest point (one entry per fixture).
template <class Tree> struct CircleWalk {
    const Tree& tree;
    uint32_t mask;
    Vector2 center;
    float radius;
    std::vector<OverlapHit>& out;
    bool QueryCallback(int32 id) {
        b2FixtureProxy& fp = ProxyOf(tree, id);
        Collider* c = box2d::ColliderOf(fp.fixture);
        if (!OnMask(c, mask)) return true;
        WorldShape shape = box2d::ToWorld(*fp.fixture);
        float distance;
        Vector2 point = geometry::ClosestPoint(shape, center, distance);
        bool inside = distance == 0 && shape.kind != WorldShape::Kind::Segment;
        if (inside || distance < radius - geometry::OverlapTolerance) out.push_back({c, point, distance});
        return true;
    }
};

template <class Tree> struct ShapeWalk {
    const Tree& tree;
    uint32_t mask;
    const WorldShape& shape;
    std::vector<Collider*>& out;
    bool QueryCallback(int32 id) {
        b2FixtureProxy& fp = ProxyOf(tree, id);
        Collider* c = box2d::ColliderOf(fp.fixture);
        if (OnMask(c, mask) && geometry::Overlap(shape, box2d::ToWorld(*fp.fixture))) out.push_back(c);
        return true;
    }
};

b2AABB Around(Vector2 center, Vector2 half) {
    b2AABB box;
    box.lowerBound = {center.x - half.x, center.y - half.y};
    box.upperBound = {center.x + half.x, center.y + half.y};
    return box;
}

bool BySerial(const Collider* a, const Collider* b) { return a->Serial() < b->Serial(); }

}  // namespace

bool PhysicsWorld::FiniteQuery(const char* query, bool finite) {
    if (finite) return true;
    if (!reportedNonFiniteQuery)
        Log::Warning("physics: refused {}: a position, direction or size given is not a finite number", query);
    reportedNonFiniteQuery = true;
    return false;
}

RaycastHit PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
    RaycastHit hit;
    if (!FiniteQuery("a ray cast", math::IsFinite(origin) && math::IsFinite(direction) && !std::isnan(distance)))
        return hit;
    if (!(distance >= 0)) return hit;
    if (!pending.empty()) BuildPending();
    distance = std::min(distance, MaxRayLength);
    Vector2 dir = direction.Normalized();
    const b2BroadPhase& broadPhase = world->GetContactManager().m_broadPhase;
    // A ray too short to move its end point (a tiny step far from the origin) is a point test too:
    // Box2D requires a ray of some length.
    Vector2 end = origin + dir * distance;
    if (distance * dir.Length() <= 0 || (end - origin).SqrLength() <= 0) {
        // No length: only what holds the origin.
        if (Collider* c = OverlapPoint(origin, layerMask)) {
            hit.collider = c;
            hit.point = origin;
            hit.normal = -dir;
        }
        return hit;
    }
    b2RayCastInput input;
    input.p1 = box2d::ToB2(origin);
    input.p2 = box2d::ToB2(end);
    input.maxFraction = 1;
    RayWalk<b2BroadPhase> walk{broadPhase, layerMask, input.p1, hit};
    broadPhase.RayCast(&walk, input);
    // Then the triggers, on the ray clipped to the solid hit (one holding the origin ends the search).
    if (triggers->MayHold(layerMask) && !(hit && hit.fraction == 0)) {
        if (hit) input.maxFraction = hit.fraction;
        RayWalk<b2DynamicTree> triggerWalk{triggers->Tree(), layerMask, input.p1, hit};
        triggers->Tree().RayCast(&triggerWalk, input);
    }
    if (!hit) return hit;
    if (hit.fraction == 0 && hit.normal == Vector2{}) hit.normal = -dir;
    hit.distance = hit.fraction * distance;
    hit.point = origin + dir * hit.distance;
    return hit;
}

Collider* PhysicsWorld::OverlapPoint(Vector2 point, uint32_t layerMask) {
    if (!FiniteQuery("a point overlap", math::IsFinite(point))) return nullptr;
    if (!pending.empty()) BuildPending();
    const b2BroadPhase& broadPhase = world->GetContactManager().m_broadPhase;
    PointWalk<b2BroadPhase> walk{broadPhase, layerMask, box2d::ToB2(point)};
    broadPhase.Query(&walk, Around(point, {0, 0}));
    if (!triggers->MayHold(layerMask)) return walk.best;
    PointWalk<b2DynamicTree> triggerWalk{triggers->Tree(), layerMask, box2d::ToB2(point), walk.best};
    triggers->Tree().Query(&triggerWalk, Around(point, {0, 0}));
    return triggerWalk.best;
}

void PhysicsWorld::OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask, std::vector<OverlapHit>& out) {
    out.clear();
    if (!FiniteQuery("a circle overlap", math::IsFinite(center) && math::IsFinite(radius))) return;
    if (!(radius >= 0)) return;
    if (!pending.empty()) BuildPending();
    const b2BroadPhase& broadPhase = world->GetContactManager().m_broadPhase;
    overlapScratch.clear();
    CircleWalk<b2BroadPhase> walk{broadPhase, layerMask, center, radius, overlapScratch};
    broadPhase.Query(&walk, Around(center, {radius, radius}));
    if (triggers->MayHold(layerMask)) {
        CircleWalk<b2DynamicTree> triggerWalk{triggers->Tree(), layerMask, center, radius, overlapScratch};
        triggers->Tree().Query(&triggerWalk, Around(center, {radius, radius}));
    }
    // One entry per collider (its nearest fixture), then nearest first.
    std::sort(overlapScratch.begin(), overlapScratch.end(), [](const OverlapHit& a, const OverlapHit& b) {
        if (a.collider != b.collider) return a.collider->Serial() < b.collider->Serial();
        return a.distance < b.distance;
    });
    for (const OverlapHit& h : overlapScratch)
        if (out.empty() || out.back().collider != h.collider) out.push_back(h);
    std::sort(out.begin(), out.end(), [](const OverlapHit& a, const OverlapHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->Serial() < b.collider->Serial();
    });
}

OverlapHit PhysicsWorld::OverlapCircle(Vector2 center, float radius, uint32_t layerMask) {
    OverlapCircleAll(center, radius, layerMask, circleScratch);
    return circleScratch.empty() ? OverlapHit{} : circleScratch.front();
}

void PhysicsWorld::OverlapBoxAll(Vector2 center, Vector2 size, float angle, uint32_t layerMask,
                                 std::vector<Collider*>& out) {
    out.clear();
    if (!FiniteQuery("a box overlap", math::IsFinite(center) && math::IsFinite(size) && math::IsFinite(angle))) return;
    if (!pending.empty()) BuildPending();
    WorldShape box;
    box.count = 4;
    float r = angle * math::Deg2Rad, c = det::Cos(r), s = det::Sin(r);
    Vector2 h{std::fabs(size.x) / 2, std::fabs(size.y) / 2};
    Vector2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    Vector2 extent;
    for (int i = 0; i < 4; ++i) {
        Vector2 v{corners[i].x * c - corners[i].y * s, corners[i].x * s + corners[i].y * c};
        box.vertices[i] = center + v;
        extent = {std::max(extent.x, std::fabs(v.x)), std::max(extent.y, std::fabs(v.y))};
    }
    const b2BroadPhase& broadPhase = world->GetContactManager().m_broadPhase;
    ShapeWalk<b2BroadPhase> walk{broadPhase, layerMask, box, out};
    broadPhase.Query(&walk, Around(center, extent));
    if (triggers->MayHold(layerMask)) {
        ShapeWalk<b2DynamicTree> triggerWalk{triggers->Tree(), layerMask, box, out};
        triggers->Tree().Query(&triggerWalk, Around(center, extent));
    }
    std::sort(out.begin(), out.end(), BySerial);
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

Collider* PhysicsWorld::OverlapBox(Vector2 center, Vector2 size, float angle, uint32_t layerMask) {
    OverlapBoxAll(center, size, angle, layerMask, boxScratch);
    return boxScratch.empty() ? nullptr : boxScratch.front();
}

}  // namespace engine
