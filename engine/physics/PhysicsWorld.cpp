#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/Box2DGlue.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ShapeSink.h"
#include "engine/physics/SpringJoint.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {

using box2d::ColliderOf;
using box2d::FromB2;
using box2d::ToB2;

/// Box2D's physical contacts obey the layer collision matrix (its own 16-bit filter is too small for 32 layers).
class PhysicsContactFilter : public b2ContactFilter {
public:
    explicit PhysicsContactFilter(const CollisionMatrix& m) : matrix(m) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        Collider* ca = ColliderOf(a);
        Collider* cb = ColliderOf(b);
        return !ca || !cb || (matrix.Collides(ca->Layer(), cb->Layer()) && !box2d::SameHierarchy(*ca, *cb));
    }

private:
    const CollisionMatrix& matrix;
};

namespace {

// Members whose world went away while they stayed alive (their object was kept across a scene change);
// the world of the scene they now belong to takes them in.
struct Orphans {
    std::vector<Ref<Body>> bodies;
    std::vector<Ref<Collider>> colliders;
    std::vector<Ref<SpringJoint>> joints;
};
Orphans& TheOrphans() {
    static Orphans orphans;
    return orphans;
}

// Makes Box2D fixtures from a collider's shapes.
class FixtureSink : public ShapeSink {
public:
    FixtureSink(b2Body& body_, Collider& collider, std::vector<b2Fixture*>& out_) : body(body_), out(out_) {
        def.density = 1;
        def.friction = collider.friction;
        def.restitution = collider.bounciness;
        def.isSensor = collider.isTrigger;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    }
    void Polygon(const Vector2* points, int count) override {
        if (count < 3 || std::fabs(geometry::SignedArea(points, count)) < MinArea) return;
        if (count <= b2_maxPolygonVertices && geometry::IsConvex(points, count) && Welded(points, count)) {
            Convex(points, count);
            return;
        }
        Vector2 triangles[256][3];
        int made = geometry::Triangulate(points, std::min(count, 256), triangles);
        for (int i = 0; i < made; ++i)
            if (std::fabs(geometry::SignedArea(triangles[i], 3)) >= MinArea && Welded(triangles[i], 3))
                Convex(triangles[i], 3);
    }
    void Circle(Vector2 center, float radius) override {
        if (!(radius > 0)) return;
        b2CircleShape shape;
        shape.m_p = ToB2(center);
        shape.m_radius = radius;
        Add(shape);
    }
    void Segment(Vector2 a, Vector2 b) override {
        if ((b - a).SqrLength() < 1e-10f) return;
        b2EdgeShape shape;
        shape.SetTwoSided(ToB2(a), ToB2(b));
        Add(shape);
    }

private:
    static constexpr float MinArea = 1e-6f;
    // Box2D merges points closer than half its linear slop and then fails on what is left.
    static bool Welded(const Vector2* points, int count) {
        for (int i = 0; i < count; ++i)
            for (int k = i + 1; k < count; ++k)
                if ((points[i] - points[k]).SqrLength() < b2_linearSlop * b2_linearSlop) return false;
        return true;
    }
    void Convex(const Vector2* points, int count) {
        b2Vec2 v[b2_maxPolygonVertices];
        for (int i = 0; i < count; ++i) v[i] = ToB2(points[i]);
        b2PolygonShape shape;
        shape.Set(v, count);
        Add(shape);
    }
    void Add(const b2Shape& shape) {
        def.shape = &shape;
        out.push_back(body.CreateFixture(&def));
    }
    b2Body& body;
    std::vector<b2Fixture*>& out;
    b2FixtureDef def;
};

template <class T> void EraseValue(std::vector<T>& v, const T& value) {
    auto it = std::find(v.begin(), v.end(), value);
    if (it != v.end()) v.erase(it);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& s) : SceneSystem(s) {
    const ContentLibrary& content = s.GetRuntime().content;
    const ProjectSettings& project = content.Project();
    LayerMask::SetNames(project.layers);
    Vector2 gravity{0, -9.81f};
    std::string file = content.Root().empty() ? "project.json" : content.Root() + "/project.json";
    if (project.raw.is_object()) {
        if (auto it = project.raw.find("physics"); it != project.raw.end()) {
            matrix.Read(*it, project.layers, file);
            if (auto g = it->find("gravity"); it->is_object() && g != it->end()) {
                if (g->is_array() && g->size() == 2 && (*g)[0].is_number() && (*g)[1].is_number())
                    gravity = {(*g)[0].get<float>(), (*g)[1].get<float>()};
                else
                    Log::Error("{}: /physics/gravity: expected [x, y]", file);
            }
        }
    }
    world = std::make_unique<b2World>(ToB2(gravity));
    filter = std::make_unique<PhysicsContactFilter>(matrix);
    world->SetContactFilter(filter.get());
    b2BodyDef def;
    ground = world->CreateBody(&def);
    AdoptOrphans();
}

PhysicsWorld::~PhysicsWorld() {
    Orphans& orphans = TheOrphans();
    for (SpringJoint* j : joints) {
        j->world = nullptr;
        j->joint = nullptr;
        orphans.joints.emplace_back(j);
    }
    for (PhysicsProxy* p : proxies) {
        for (Collider* c : p->colliders) {
            c->world = nullptr;
            c->proxy = nullptr;
            c->fixtures.clear();
            c->awaitingShapes = false;
            c->contactCount = 0;
            orphans.colliders.emplace_back(c);
        }
        if (Body* b = p->rigid) {
            b->velocity = FromB2(p->body->GetLinearVelocity());
            b->angularVelocity = p->body->GetAngularVelocity() * math::Rad2Deg;
            b->world = nullptr;
            b->proxy = nullptr;
            orphans.bodies.emplace_back(b);
        }
    }
    world.reset();
}

PhysicsWorld& PhysicsWorld::Of(Scene& scene) { return scene.GetSystem<PhysicsWorld>(); }

Vector2 PhysicsWorld::Gravity() const { return FromB2(world->GetGravity()); }
void PhysicsWorld::SetGravity(Vector2 gravity) { world->SetGravity(ToB2(gravity)); }

void PhysicsWorld::AdoptOrphans() {
    Orphans& o = TheOrphans();
    if (o.bodies.empty() && o.colliders.empty() && o.joints.empty()) return;
    // Bodies first, so colliders join a body of the right type; joints last, once their bodies exist.
    auto adopt = [this](auto& list, auto add) {
        for (size_t i = 0; i < list.size();) {
            auto* m = list[i].Get();
            if (m && &m->GetScene() != &scene) {
                ++i;
                continue;
            }
            if (m && !m->world && m->IsActiveAndEnabled()) add(*m);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    };
    adopt(o.bodies, [this](Body& b) { AddBody(b); });
    adopt(o.colliders, [this](Collider& c) { AddCollider(c); });
    adopt(o.joints, [this](SpringJoint& j) { AddJoint(j); });
}

PhysicsProxy& PhysicsWorld::AcquireProxy(SceneObject& object) {
    auto& slot = proxyOf[&object];
    if (slot) return *slot;
    slot = std::make_unique<PhysicsProxy>();
    PhysicsProxy& p = *slot;
    p.object = &object;
    const Transform& t = object.GetTransform();
    p.position = t.Position().XY();
    p.rotation = t.Rotation();
    Vector3 s = t.LossyScale();
    p.scale = {s.x, s.y};
    p.layer = object.layer;
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(p.position);
    def.angle = p.rotation * math::Deg2Rad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&p);
    p.body = world->CreateBody(&def);
    p.index = proxies.size();
    proxies.push_back(&p);
    return p;
}

void PhysicsWorld::ReleaseProxy(PhysicsProxy& p) {
    if (!p.colliders.empty() || p.rigid) return;
    DestroyJointsOf(p.body);
    world->DestroyBody(p.body);
    PhysicsProxy* last = proxies.back();
    proxies[p.index] = last;
    last->index = p.index;
    proxies.pop_back();
    proxyOf.erase(p.object);  // frees p
}

void PhysicsWorld::BuildFixtures(Collider& c) {
    PhysicsProxy& p = *c.proxy;
    FixtureSink sink(*p.body, c, c.fixtures);
    c.BuildShapes(sink, p.scale);
    c.SnapshotShape();
    c.builtTrigger = c.isTrigger;
    c.builtFriction = c.friction;
    c.builtBounciness = c.bounciness;
}

void PhysicsWorld::DestroyFixtures(Collider& c) {
    for (b2Fixture* f : c.fixtures) c.proxy->body->DestroyFixture(f);
    c.fixtures.clear();
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.world) return;
    PhysicsProxy& p = AcquireProxy(c.GameObject());
    c.world = this;
    c.proxy = &p;
    p.colliders.push_back(&c);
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
        if (!p.settled) Place(p);
        c.awaitingShapes = false;
        BuildFixtures(c);
        UpdateMass(p);
    }
    pending.clear();
}

void PhysicsWorld::Place(PhysicsProxy& p) {
    const Transform& t = p.object->GetTransform();
    Vector3 s = t.LossyScale();
    p.scale = {s.x, s.y};
    p.position = t.Position().XY();
    p.rotation = t.Rotation();
    p.body->SetTransform(ToB2(p.position), p.rotation * math::Deg2Rad);
}

void PhysicsWorld::RemoveCollider(Collider& c, bool sendExits) {
    if (c.world != this) return;
    PhysicsProxy& p = *c.proxy;
    if (c.awaitingShapes) {
        EraseValue(pending, &c);
        c.awaitingShapes = false;
    }
    DestroyFixtures(c);
    EraseValue(p.colliders, &c);
    c.world = nullptr;
    c.proxy = nullptr;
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
    p.rigid = &b;
    b.world = this;
    b.proxy = &p;
    ApplyBodySettings(p);
    p.body->SetLinearVelocity(ToB2(b.velocity));
    p.body->SetAngularVelocity(b.angularVelocity * math::Deg2Rad);
    if (b.pendingForce != Vector2{}) p.body->ApplyForceToCenter(ToB2(b.pendingForce), true);
    if (b.pendingImpulse != Vector2{}) p.body->ApplyLinearImpulseToCenter(ToB2(b.pendingImpulse), true);
    if (b.pendingTorque != 0) p.body->ApplyTorque(b.pendingTorque, true);
    if (b.pendingAngularImpulse != 0) p.body->ApplyAngularImpulse(b.pendingAngularImpulse, true);
    b.pendingForce = b.pendingImpulse = {};
    b.pendingTorque = b.pendingAngularImpulse = 0;
    p.body->SetAwake(true);
}

void PhysicsWorld::RemoveBody(Body& b) {
    if (b.world != this) return;
    PhysicsProxy& p = *b.proxy;
    b.velocity = FromB2(p.body->GetLinearVelocity());
    b.angularVelocity = p.body->GetAngularVelocity() * math::Rad2Deg;
    b.world = nullptr;
    b.proxy = nullptr;
    p.rigid = nullptr;
    DestroyJointsOf(p.body);
    if (!p.colliders.empty()) {
        p.body->SetType(p.moved ? b2_kinematicBody : b2_staticBody);
        p.body->SetLinearVelocity({0, 0});
        p.body->SetAngularVelocity(0);
    }
    ReleaseProxy(p);
}

void PhysicsWorld::RefreshBody(Body& b) {
    if (b.world == this) SyncProxy(*b.proxy);
}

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
    p.body->ResetMassData();
    p.body->GetMassData(&md);
    if (shapeMass > 0) {
        md.I *= mass / shapeMass;
    } else {
        md.center = {0, 0};
        md.I = 0;
    }
    md.mass = mass;
    p.body->SetMassData(&md);
}

void PhysicsWorld::MarkMoved(PhysicsProxy& p) {
    p.moved = true;
    for (Collider* c : p.colliders) c->moving = true;
    if (!p.rigid) p.body->SetType(b2_kinematicBody);
}

void PhysicsWorld::SyncTransforms() {
    BuildPending();
    for (size_t i = 0; i < proxies.size(); ++i) SyncProxy(*proxies[i]);
}

void PhysicsWorld::SyncProxy(PhysicsProxy& p) {
    const Transform& t = p.object->GetTransform();
    if (Body* b = p.rigid) {
        if (b->isKinematic != b->appliedKinematic || b->gravityScale != b->appliedGravityScale ||
            b->linearDrag != b->appliedLinearDrag || b->angularDrag != b->appliedAngularDrag ||
            b->freezeRotation != b->appliedFreezeRotation)
            ApplyBodySettings(p);
        else if (b->mass != b->appliedMass)
            UpdateMass(p);
    }
    Vector3 s = t.LossyScale();
    Vector2 scale{s.x, s.y};
    bool rescaled = scale != p.scale;
    p.scale = scale;
    bool rebuilt = false;
    for (Collider* c : p.colliders) {
        if (rescaled || c->ShapeChanged() || c->isTrigger != c->builtTrigger || c->friction != c->builtFriction ||
            c->bounciness != c->builtBounciness) {
            DestroyFixtures(*c);
            BuildFixtures(*c);
            rebuilt = true;
        }
    }
    if (rebuilt) UpdateMass(p);
    if (p.object->layer != p.layer) {
        p.layer = p.object->layer;
        for (b2Fixture* f = p.body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
    Vector2 position = t.Position().XY();
    float rotation = t.Rotation();
    if (position != p.position || rotation != p.rotation) {
        if (!p.moved && p.settled) MarkMoved(p);
        p.body->SetTransform(ToB2(position), rotation * math::Deg2Rad);
        p.position = position;
        p.rotation = rotation;
    }
    p.settled = true;
}

void PhysicsWorld::WriteBack(PhysicsProxy& p) {
    b2Vec2 bp = p.body->GetPosition();
    float angle = p.body->GetAngle();
    Vector2 position = FromB2(bp);
    bool moved = position != p.position;
    bool turned = std::fabs(angle - p.rotation * math::Deg2Rad) > 1e-7f;
    if (!moved && !turned) return;
    Transform& t = p.object->GetTransform();
    if (moved) t.SetPosition({position.x, position.y, t.Position().z});
    if (turned) t.SetRotation(angle * math::Rad2Deg);
    p.position = t.Position().XY();
    p.rotation = t.Rotation();
}

void PhysicsWorld::FixedStep() {
    AdoptOrphans();
    float dt = scene.GetRuntime().clock.deltaTime;
    if (dt <= 0) return;  // a time scale of 0 freezes the world, its contacts included
    SyncTransforms();
    for (size_t i = 0; i < joints.size(); ++i) {
        SpringJoint& j = *joints[i];
        if (j.joint && !j.SettingsChanged()) continue;
        DestroyJoint(j);
        BuildJoint(j);
    }
    world->Step(dt, 8, 3);
    for (PhysicsProxy* p : proxies)
        if (p->rigid) WriteBack(*p);
    FindContacts();
    Deliver();
}

}  // namespace engine
