// Membership: the Box2D body of each object, the fixtures of its colliders and the settings of its Body.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/Box2DGlue.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ShapeSink.h"
#include "engine/physics/QueryTrees.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {

using box2d::FromB2;
using box2d::ToB2;

namespace {

// Makes Box2D fixtures from a collider's shapes.
class FixtureSink : public ShapeSink {
public:
    // One definition is filled here and reused for each shape the collider emits, so the
    // collider's settings are read once per build. The proxy's body must already exist, as it is
    // dereferenced here.
    FixtureSink(PhysicsProxy& proxy_, Collider& collider_, int layer_, std::vector<QueryNode>& out_)
        : body(*proxy_.body), proxy(proxy_), collider(collider_), layer(layer_), out(out_) {
        // With density 1 a fixture's mass equals its area, which UpdateMass relies on when it
        // scales to the Body's mass.
        def.density = 1;
        def.friction = collider.friction;
        def.restitution = collider.bounciness;
        def.isSensor = collider.isTrigger;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    }
    // A convex outline within Box2D's vertex limit becomes one fixture; other outlines are cut
    // into triangles with a fixture each. Degenerate input adds nothing.
    void Polygon(const Vector2* points, int count) override {
        for (int i = 0; i < count; ++i)
            if (!math::IsFinite(points[i])) return;  // a scale or size past the float range
        if (count < 3) return;
        float area = std::fabs(geometry::SignedArea(points, count));
        // Written as a negated >= so that a NaN area is refused as well.
        if (!(area >= MinArea) || !std::isfinite(area)) return;
        if (count <= b2_maxPolygonVertices && geometry::IsConvex(points, count) && Welded(points, count)) {
            Convex(points, count);
            return;
        }
        Vector2 triangles[256][3];
        // Only the first 256 points are used. A simple outline of n points gives n - 2 triangles,
        // so 256 points make 254, which fits the array.
        int made = geometry::Triangulate(points, std::min(count, 256), triangles);
        for (int i = 0; i < made; ++i)
            if (std::fabs(geometry::SignedArea(triangles[i], 3)) >= MinArea && Welded(triangles[i], 3))
                Convex(triangles[i], 3);
    }
    void Circle(Vector2 center, float radius) override {
        if (!(radius > 0) || !std::isfinite(radius) || !math::IsFinite(center)) return;
        b2CircleShape shape;
        shape.m_p = ToB2(center);
        shape.m_radius = radius;
        Add(shape);
    }
    void Segment(Vector2 a, Vector2 b) override {
        // The limit is on the squared length: 1e-10 means segments shorter than 1e-5 get no
        // fixture.
        if (!math::IsFinite(a) || !math::IsFinite(b) || !((b - a).SqrLength() >= 1e-10f)) return;
        b2EdgeShape shape;
        shape.SetTwoSided(ToB2(a), ToB2(b));
        Add(shape);
    }

private:
    static constexpr float MinArea = 1e-6f;
    // Box2D merges points closer than half its linear slop and then fails on what is left.
    static bool Welded(const Vector2* points, int count) {
        // Compares all pairs, not just neighbours, since an outline can come back close to an
        // earlier point. True means every pair is at least one slop apart.
        for (int i = 0; i < count; ++i)
            for (int k = i + 1; k < count; ++k)
                if ((points[i] - points[k]).SqrLength() < b2_linearSlop * b2_linearSlop) return false;
        return true;
    }
    void Convex(const Vector2* points, int count) {
        // Callers must pass no more than b2_maxPolygonVertices points, or this array overflows.
        // Polygon checks the count first or passes triangles.
        b2Vec2 v[b2_maxPolygonVertices];
        for (int i = 0; i < count; ++i) v[i] = ToB2(points[i]);
        b2PolygonShape shape;
        shape.Set(v, count);
        Add(shape);
    }
    void Add(const b2Shape& shape) {
        // The shape is a local of the caller. That is enough because CreateFixture clones it, and
        // the next Add replaces the pointer.
        def.shape = &shape;
        QueryNode& n = out.emplace_back();
        n.fixture = body.CreateFixture(&def);
        n.collider = &collider;
        n.proxy = &proxy;
        n.serial = collider.Serial();
        n.layer = layer;
        n.trigger = def.isSensor;
        n.still = proxy.Still();
    }
    b2Body& body;
    PhysicsProxy& proxy;
    Collider& collider;
    int layer;
    std::vector<QueryNode>& out;
    b2FixtureDef def;
};

// Removes the first match, keeps the order of the rest and does nothing when the value is absent.
template <class T> void EraseValue(std::vector<T>& v, const T& value) {
    auto it = std::find(v.begin(), v.end(), value);
    if (it != v.end()) v.erase(it);
}

}  // namespace

// Returns the object's one proxy, keyed by serial, so its colliders and its Body share a single
// Box2D body. A new one starts static; AddBody or MarkMoved changes the type later.
PhysicsProxy& PhysicsWorld::AcquireProxy(SceneObject& object) {
    auto& slot = proxyOf[object.Serial()];
    if (slot) return *slot;
    slot = std::make_unique<PhysicsProxy>();
    PhysicsProxy& p = *slot;
    p.object = &object;
    p.serial = object.Serial();
    const Transform& t = object.GetTransform();
    p.position = t.Position().XY();
    p.rotation = t.Rotation();
    Vector3 s = t.LossyScale();
    p.scale = {s.x, s.y};
    p.layer = object.layer;
    b2BodyDef def;
    def.type = b2_staticBody;
    // Box2D asserts on a body placed at a position that is not finite; such a transform is refused later.
    if (math::IsFinite(p.position) && math::IsFinite(p.rotation)) {
        def.position = ToB2(p.position);
        def.angle = p.rotation * math::Deg2Rad;
    }
    def.userData.pointer = reinterpret_cast<uintptr_t>(&p);
    p.body = world->CreateBody(&def);
    // The proxy remembers its own slot so that ReleaseProxy can remove it without a search.
    p.index = proxies.size();
    proxies.push_back(&p);
    return p;
}

// Does nothing while a collider or a Body still uses the proxy. Joints go first, because Box2D
// frees a body's joints along with it and SpringJoint::joint would be left dangling.
void PhysicsWorld::ReleaseProxy(PhysicsProxy& p) {
    if (!p.colliders.empty() || p.rigid) return;
    DestroyJointsOf(p.body);
    world->DestroyBody(p.body);
    // The last proxy fills the gap: releasing index 1 of 5 moves the one at 4 into slot 1. This
    // changes the order of the list, and also works when p is itself the last.
    PhysicsProxy* last = proxies.back();
    proxies[p.index] = last;
    last->index = p.index;
    proxies.pop_back();
    proxyOf.erase(p.serial);  // frees p
}

// Expects c.nodes to be empty, so a rebuild must call DestroyFixtures first. Mass is left to the
// caller, which can then update it once for several colliders.
void PhysicsWorld::BuildFixtures(Collider& c) {
    PhysicsProxy& p = *c.proxy;
    c.builtTrigger = c.isTrigger;
    // A body about to hold triggers alone leaves Box2D before they are made, so they never enter its broad-phase.
    if (c.isTrigger) UpdateSimulated(p);
    FixtureSink sink(p, c, c.Layer(), c.nodes);
    c.BuildShapes(sink, p.scale);
    for (QueryNode& n : c.nodes) trees->Insert(n);  // the vector holds still from here on
    // A solid collider counts only once it has nodes, so this check has to follow the build.
    if (!c.isTrigger) UpdateSimulated(p);
    c.SnapshotShape();
    // SyncProxy compares these copies with the live fields to decide on a rebuild.
    c.builtFriction = c.friction;
    c.builtBounciness = c.bounciness;
}

// The Box2D body is enabled when the proxy has a Body or at least one solid collider with
// fixtures. A body with triggers alone stays disabled, while its nodes remain in the query trees.
void PhysicsWorld::UpdateSimulated(PhysicsProxy& p) {
    bool simulated = p.rigid != nullptr;
    for (size_t i = 0; i < p.colliders.size() && !simulated; ++i)
        simulated = !p.colliders[i]->builtTrigger && !p.colliders[i]->nodes.empty();
    // Enabling or disabling adds or removes every fixture in Box2D's broad-phase, so it is done
    // only on a change.
    if (p.body->IsEnabled() != simulated) p.body->SetEnabled(simulated);
}

// Each node leaves its tree before its fixture is freed, so no tree keeps a node with a dead
// fixture. A collider still waiting for shapes has no nodes and passes straight through.
void PhysicsWorld::DestroyFixtures(Collider& c) {
    for (QueryNode& n : c.nodes) {
        trees->Remove(n);
        c.proxy->body->DestroyFixture(n.fixture);
    }
    c.nodes.clear();
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.world) return;
    PhysicsProxy& p = AcquireProxy(c.GameObject());
    c.world = this;
    c.proxy = &p;
    p.colliders.push_back(&c);
    // The flag spreads both ways. It outlives a stay in a world, so a collider that moved before
    // makes its new proxy count as moved at once.
    if (p.moved) c.moving = true;
    else if (c.moving) MarkMoved(p);
    // Fixtures wait for the next sync or query, so fields set right after AddComponent need no rebuild
    // (Box2D's broad-phase makes a rebuild before the first step cost time in the number of new shapes).
    c.awaitingShapes = true;
    pending.push_back(&c);
}

void PhysicsWorld::BuildPending() {
    for (size_t i = 0; i < pending.size(); ++i) {
        Collider& c = *pending[i];
        PhysicsProxy& p = *c.proxy;
        // Until its first sync a proxy takes the current transform as its starting place, and this
        // does not count as movement.
        if (!p.settled) Place(p);
        c.awaitingShapes = false;
        BuildFixtures(c);
        UpdateMass(p);
    }
    pending.clear();
}

// Unlike SyncProxy, this never marks the proxy as moved. The scale is taken even if the position
// is refused.
void PhysicsWorld::Place(PhysicsProxy& p) {
    const Transform& t = p.object->GetTransform();
    Vector3 s = t.LossyScale();
    p.scale = {s.x, s.y};
    if (!FinitePlacement(p, t.Position().XY(), t.Rotation())) return;
    p.position = t.Position().XY();
    p.rotation = t.Rotation();
    p.body->SetTransform(ToB2(p.position), p.rotation * math::Deg2Rad);
    // Colliders of this proxy built earlier already have nodes in the trees, and these must follow
    // the body.
    MoveNodes(p);
}

// Warns once per proxy, then refuses silently.
bool PhysicsWorld::FinitePlacement(PhysicsProxy& p, Vector2 position, float rotation) {
    if (math::IsFinite(position) && math::IsFinite(rotation)) return true;
    if (!p.reportedNonFinite)
        Log::Warning("physics: \"{}\" is at a position or rotation that is not a finite number; its colliders stay "
                     "where they were",
                     p.object->Path());
    p.reportedNonFinite = true;
    return false;
}

void PhysicsWorld::RemoveCollider(Collider& c, bool sendExits) {
    if (c.world != this) return;
    PhysicsProxy& p = *c.proxy;
    // A pointer left in the list would make BuildPending follow the null proxy set below.
    if (c.awaitingShapes) {
        EraseValue(pending, &c);
        c.awaitingShapes = false;
    }
    DestroyFixtures(c);
    EraseValue(p.colliders, &c);
    UpdateSimulated(p);
    c.world = nullptr;
    c.proxy = nullptr;
    // The count ends the scan early: a collider with 2 contacts stops it after the second is
    // erased. Both sides are decremented, to keep each count equal to its entries in the list.
    for (size_t i = 0; c.contactCount > 0 && i < contacts.size();) {
        if (contacts[i].serialA == c.serial || contacts[i].serialB == c.serial) {
            if (sendExits) events.push_back({EventKind::Exit, contacts[i].a, contacts[i].b});
            --contacts[i].a->contactCount;
            --contacts[i].b->contactCount;
            contacts.erase(contacts.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    UpdateMass(p);
    // This may free p, so nothing after it may use the proxy.
    ReleaseProxy(p);
    if (sendExits) Deliver();
}

void PhysicsWorld::RefreshCollider(Collider& c) {
    if (c.world != this) return;
    BuildPending();
    SyncProxy(*c.proxy);
}

void PhysicsWorld::AddBody(Body& b) {
    if (b.world) return;
    PhysicsProxy& p = AcquireProxy(b.GameObject());
    if (p.rigid) {
        Log::Warning("\"{}\" has more than one Body; only the first moves it", b.GameObject().Path());
        return;
    }
    // Set before the calls below, because UpdateSimulated and ApplyBodySettings read it.
    p.rigid = &b;
    b.world = this;
    b.proxy = &p;
    NoteStill(p);
    UpdateSimulated(p);
    ApplyBodySettings(p);
    // Velocities come after the type is set, since Box2D ignores them on a static body.
    p.body->SetLinearVelocity(ToB2(b.velocity));
    p.body->SetAngularVelocity(b.angularVelocity * math::Deg2Rad);
    if (b.pendingForce != Vector2{}) p.body->ApplyForceToCenter(ToB2(b.pendingForce), true);
    if (b.pendingImpulse != Vector2{}) p.body->ApplyLinearImpulseToCenter(ToB2(b.pendingImpulse), true);
    if (b.pendingTorque != 0) p.body->ApplyTorque(b.pendingTorque, true);
    if (b.pendingAngularImpulse != 0) p.body->ApplyAngularImpulse(b.pendingAngularImpulse, true);
    // Cleared so that adding the Body again does not apply the same push twice.
    b.pendingForce = b.pendingImpulse = {};
    b.pendingTorque = b.pendingAngularImpulse = 0;
    p.body->SetAwake(true);
}

void PhysicsWorld::RemoveBody(Body& b) {
    if (b.world != this) return;
    PhysicsProxy& p = *b.proxy;
    // Kept on the Body so that AddBody can resume the motion later.
    b.velocity = FromB2(p.body->GetLinearVelocity());
    b.angularVelocity = p.body->GetAngularVelocity() * math::Rad2Deg;
    b.world = nullptr;
    b.proxy = nullptr;
    p.rigid = nullptr;
    NoteStill(p);
    DestroyJointsOf(p.body);
    if (!p.colliders.empty()) {
        // The colliders stay on without a Body. Velocities are zeroed because a kinematic body
        // would otherwise keep drifting.
        p.body->SetType(p.moved ? b2_kinematicBody : b2_staticBody);
        p.body->SetLinearVelocity({0, 0});
        p.body->SetAngularVelocity(0);
        UpdateSimulated(p);
    }
    ReleaseProxy(p);
}

void PhysicsWorld::RefreshBody(Body& b) {
    if (b.world == this) SyncProxy(*b.proxy);
}

// Copies the Body's fields to Box2D and records them, so SyncProxy can spot later edits.
// UpdateMass comes last because SetType and SetFixedRotation make Box2D recompute mass from the
// fixtures.
void PhysicsWorld::ApplyBodySettings(PhysicsProxy& p) {
    Body& b = *p.rigid;
    b2BodyType type = b.isKinematic ? b2_kinematicBody : b2_dynamicBody;
    if (p.body->GetType() != type) p.body->SetType(type);
    p.body->SetGravityScale(b.gravityScale);
    p.body->SetLinearDamping(b.linearDrag);
    p.body->SetAngularDamping(b.angularDrag);
    p.body->SetFixedRotation(b.freezeRotation);
    p.body->SetBullet(false);
    b.appliedKinematic = b.isKinematic;
    b.appliedGravityScale = b.gravityScale;
    b.appliedLinearDrag = b.linearDrag;
    b.appliedAngularDrag = b.angularDrag;
    b.appliedFreezeRotation = b.freezeRotation;
    UpdateMass(p);
}

// Applies to dynamic bodies only. Shapes of total area 4 with a mass of 2 have their inertia
// halved. A mass of zero or less becomes 1e-4, and trigger fixtures count towards the shapes.
void PhysicsWorld::UpdateMass(PhysicsProxy& p) {
    if (!p.rigid || p.body->GetType() != b2_dynamicBody) return;
    Body& b = *p.rigid;
    b.appliedMass = b.mass;
    float mass = std::max(b.mass, 1e-4f);
    // Shapes give the centre and the inertia (density 1); the author's mass scales both.
    float shapeMass = 0;
    for (b2Fixture* f = p.body->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData m;
        f->GetMassData(&m);
        shapeMass += m.mass;
    }
    b2MassData md;
    // Starts again from the fixtures; scaling the result of an earlier call would compound the
    // factor.
    p.body->ResetMassData();
    p.body->GetMassData(&md);
    if (shapeMass > 0) {
        md.I *= mass / shapeMass;
    } else {
        // Without any area the body balances on its origin, and zero inertia means torque cannot
        // turn it.
        md.center = {0, 0};
        md.I = 0;
    }
    md.mass = mass;
    p.body->SetMassData(&md);
}

}  // namespace engine
