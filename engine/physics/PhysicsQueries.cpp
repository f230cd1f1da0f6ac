// Ray casts and overlap queries straight on our query trees, with no allocation per call: a query walks the
// trees of the layers on its mask only, solids first, then triggers.
#include "engine/core/Log.h"
#include "engine/core/DetMath.h"
#include "engine/physics/Box2DGlue.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryTrees.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float MaxRayLength = 1e5f;

bool AabbHolds(const b2AABB& box, b2Vec2 p) {
    return p.x >= box.lowerBound.x && p.x <= box.upperBound.x && p.y >= box.lowerBound.y && p.y <= box.upperBound.y;
}

// One walk of the tree finds both a collider holding the origin (Box2D's ray casts skip those) and the
// nearest hit along the ray, clipping the ray as it goes.
struct RayWalk {
    const b2DynamicTree* tree;
    b2Vec2 origin;
    RaycastHit& hit;
    float RayCastCallback(const b2RayCastInput& input, int32 id) {
        QueryNode& fp = QueryTrees::NodeOf(*tree, id);
        Collider* c = fp.collider;
        if (AabbHolds(fp.aabb, origin) && fp.fixture->TestPoint(origin)) {
            hit.collider = c;
            hit.fraction = 0;
            hit.normal = {};
            return 0;  // nothing is nearer: stop
        }
        b2RayCastOutput out;
        if (!fp.fixture->RayCast(&out, input, 0)) return -1;
        hit.collider = c;
        hit.fraction = out.fraction;
        hit.normal = box2d::FromB2(out.normal);
        return out.fraction;
    }
};

// Colliders holding a point; the earliest created wins.
struct PointWalk {
    const b2DynamicTree* tree;
    b2Vec2 point;
    Collider* best = nullptr;
    bool QueryCallback(int32 id) {
        QueryNode& fp = QueryTrees::NodeOf(*tree, id);
        Collider* c = fp.collider;
        if (best && best->Serial() <= c->Serial()) return true;
        if (AabbHolds(fp.aabb, point) && fp.fixture->TestPoint(point)) best = c;
        return true;
    }
};

// Every collider within `radius` of a centre, with its closest point (one entry per fixture).
struct CircleWalk {
    const b2DynamicTree* tree;
    Vector2 center;
    float radius;
    std::vector<OverlapHit>& out;
    bool QueryCallback(int32 id) {
        QueryNode& fp = QueryTrees::NodeOf(*tree, id);
        Collider* c = fp.collider;
        WorldShape shape = box2d::ToWorld(*fp.fixture);
        float distance;
        Vector2 point = geometry::ClosestPoint(shape, center, distance);
        bool inside = distance == 0 && shape.kind != WorldShape::Kind::Segment;
        if (inside || distance < radius - geometry::OverlapTolerance) out.push_back({c, point, distance});
        return true;
    }
};

struct ShapeWalk {
    const b2DynamicTree* tree;
    const WorldShape& shape;
    std::vector<Collider*>& out;
    bool QueryCallback(int32 id) {
        QueryNode& fp = QueryTrees::NodeOf(*tree, id);
        if (geometry::Overlap(shape, box2d::ToWorld(*fp.fixture))) out.push_back(fp.collider);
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

// Runs a tree query walker over every tree on the mask, solids first.
template <class Walk> void QueryAll(const QueryTrees& trees, uint32_t mask, Walk& walk, const b2AABB& box) {
    for (bool trigger : {false, true})
        trees.ForEach(mask, trigger, [&walk, &box](const b2DynamicTree& tree) {
            walk.tree = &tree;
            tree.Query(&walk, box);
        });
}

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
    // Each tree on the ray clipped to the nearest hit so far; one holding the origin ends the search.
    RayWalk walk{nullptr, input.p1, hit};
    for (bool trigger : {false, true})
        trees->ForEach(layerMask, trigger, [&walk, &input, &hit](const b2DynamicTree& tree) {
            if (hit && hit.fraction == 0) return;
            if (hit) input.maxFraction = hit.fraction;
            walk.tree = &tree;
            tree.RayCast(&walk, input);
        });
    if (!hit) return hit;
    if (hit.fraction == 0 && hit.normal == Vector2{}) hit.normal = -dir;
    hit.distance = hit.fraction * distance;
    hit.point = origin + dir * hit.distance;
    return hit;
}

Collider* PhysicsWorld::OverlapPoint(Vector2 point, uint32_t layerMask) {
    if (!FiniteQuery("a point overlap", math::IsFinite(point))) return nullptr;
    if (!pending.empty()) BuildPending();
    PointWalk walk{nullptr, box2d::ToB2(point)};
    QueryAll(*trees, layerMask, walk, Around(point, {0, 0}));
    return walk.best;
}

void PhysicsWorld::OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask, std::vector<OverlapHit>& out) {
    out.clear();
    if (!FiniteQuery("a circle overlap", math::IsFinite(center) && math::IsFinite(radius))) return;
    if (!(radius >= 0)) return;
    if (!pending.empty()) BuildPending();
    overlapScratch.clear();
    CircleWalk walk{nullptr, center, radius, overlapScratch};
    QueryAll(*trees, layerMask, walk, Around(center, {radius, radius}));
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
    ShapeWalk walk{nullptr, box, out};
    QueryAll(*trees, layerMask, walk, Around(center, extent));
    std::sort(out.begin(), out.end(), BySerial);
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

Collider* PhysicsWorld::OverlapBox(Vector2 center, Vector2 size, float angle, uint32_t layerMask) {
    OverlapBoxAll(center, size, angle, layerMask, boxScratch);
    return boxScratch.empty() ? nullptr : boxScratch.front();
}

}  // namespace engine
