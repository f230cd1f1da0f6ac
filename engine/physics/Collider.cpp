/*
 * Ties a collider's enabled life to its PhysicsWorld and computes its bounds on demand. Bounds()
 * runs the same virtual BuildShapes that describes the shape in body-local units, but into a sink
 * that only grows a box, so it works without any fixtures.
 */
#include "engine/physics/Collider.h"
#include "engine/core/DetMath.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryTrees.h"
#include "engine/physics/ShapeSink.h"
#include "engine/reflect/Describer.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Counts from 1 and never reuses a number, so serials give colliders a strict order.
uint64_t NextSerial() {
    static uint64_t next = 0;
    return ++next;
}

// Grows a box around the shapes placed at a world position and rotation.
class BoundsSink : public ShapeSink {
public:
    BoundsSink(Vector2 position_, float degrees) : position(position_) {
        float r = degrees * math::Deg2Rad;
        c = det::Cos(r);
        s = det::Sin(r);
    }
    void Polygon(const Vector2* points, int count) override {
        for (int i = 0; i < count; ++i) Add(points[i], 0);
    }
    void Circle(Vector2 center, float radius) override { Add(center, radius); }
    void Segment(Vector2 a, Vector2 b) override {
        Add(a, 0);
        Add(b, 0);
    }
    Rect Result() const {
        // Reached when nothing was emitted, as with an edge collider of fewer than two points: an
        // empty box at the object's position.
        if (!any) return {position.x, position.y, 0, 0};
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

private:
    void Add(Vector2 local, float radius) {
        // Rotates, then translates: at 90 degrees local (1, 0) lands one unit above the position.
        // The radius is added afterwards, since rotation does not change a circle.
        Vector2 w{position.x + local.x * c - local.y * s, position.y + local.x * s + local.y * c};
        Vector2 l{w.x - radius, w.y - radius}, h{w.x + radius, w.y + radius};
        // The first shape sets both corners; otherwise the initial values would be taken into the
        // box.
        if (!any) {
            lo = l;
            hi = h;
            any = true;
            return;
        }
        lo = {std::min(lo.x, l.x), std::min(lo.y, l.y)};
        hi = {std::max(hi.x, h.x), std::max(hi.y, h.y)};
    }
    Vector2 position, lo, hi;
    float c = 1, s = 0;
    bool any = false;
};

}  // namespace

Collider::Collider() : serial(NextSerial()) {}

Collider::~Collider() {
    // The derived part is already destroyed here, so this removal must not lead to BuildShapes or
    // another pure virtual call.
    if (world) world->RemoveCollider(*this, false);
}

int Collider::Layer() const { return GameObject().layer; }

Rect Collider::Bounds() const {
    const Transform& t = GetTransform();
    Vector3 scale = t.LossyScale();
    BoundsSink sink(t.Position().XY(), t.Rotation());
    // Scale goes in through BuildShapes, while the sink adds only rotation and position; applying
    // scale in both would count it twice.
    BuildShapes(sink, {scale.x, scale.y});
    return sink.Result();
}

void Collider::Refresh() {
    if (world) world->RefreshCollider(*this);
}

void Collider::OnEnable() {
    if (!world) PhysicsWorld::Of(GetScene()).AddCollider(*this);
}

void Collider::OnDisable() {
    if (world) world->RemoveCollider(*this);
}

void Collider::OnDestroy() {
    if (world) world->RemoveCollider(*this);
}

void Collider::Describe(Describer& d) {
    d.Field("offset", offset).Field("isTrigger", isTrigger).Field("friction", friction).Field("bounciness", bounciness);
}

}  // namespace engine
