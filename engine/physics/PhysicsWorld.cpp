/*
 * Runs a scene's Box2D simulation in step with its transforms. Each fixed step first pushes
 * transform and field edits into Box2D through SyncProxy, then rebuilds joints that need it, steps
 * the world, writes the results back and delivers contact events. The proxy's stored position and
 * rotation are shared by both directions, and tell a move made by the simulation from one made on
 * the transform. Members that outlive their world wait in a list kept by the runtime until the
 * world of their current scene adopts them.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/Box2DGlue.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/physics/QueryTrees.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

using box2d::ColliderOf;
using box2d::FromB2;
using box2d::ToB2;

/// Box2D's physical contacts obey the layer collision matrix (its own 16-bit filter is too small for 32 layers).
class PhysicsContactFilter : public b2ContactFilter {
public:
    explicit PhysicsContactFilter(const CollisionMatrix& m) : matrix(m) {}
    // A fixture without a collider collides with everything. Two colliders need a layer pair the
    // matrix allows and must not belong to the same hierarchy.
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
// the world of the scene they now belong to takes them in. Kept in the run's context.
struct Orphans {
    // Held as Ref because an object may be destroyed while it waits; AdoptOrphans then finds null
    // and drops the entry.
    std::vector<Ref<Body>> bodies;
    std::vector<Ref<Collider>> colliders;
    std::vector<Ref<SpringJoint>> joints;
};
Orphans& TheOrphans(Scene& scene) { return scene.GetRuntime().Ctx().Get<Orphans>(); }

}  // namespace

// Gravity stays at (0, -9.81) when the project gives none. A malformed value is logged and the
// default kept.
PhysicsWorld::PhysicsWorld(Scene& s) : SceneSystem(s) {
    const ContentLibrary& content = s.GetRuntime().content;
    const ProjectSettings& project = content.Project();
    Vector2 gravity{0, -9.81f};
    std::string file = content.Root().empty() ? "project.json" : content.Root() + "/project.json";
    if (const nlohmann::json& raw = project.Raw(); raw.is_object()) {
        if (auto it = raw.find("physics"); it != raw.end()) {
            matrix.Read(*it, project.layers, file);
            if (auto g = it->find("gravity"); it->is_object() && g != it->end()) {
                // Finiteness is tested after conversion, as a valid JSON number such as 1e300 is
                // past the float range.
                if (g->is_array() && g->size() == 2 && (*g)[0].is_number() && (*g)[1].is_number() &&
                    math::IsFinite(Vector2{(*g)[0].get<float>(), (*g)[1].get<float>()}))
                    gravity = {(*g)[0].get<float>(), (*g)[1].get<float>()};
                else
                    Log::Error("{}: /physics/gravity: expected [x, y]", file);
            }
        }
    }
    world = std::make_unique<b2World>(ToB2(gravity));
    filter = std::make_unique<PhysicsContactFilter>(matrix);
    world->SetContactFilter(filter.get());
    trees = std::make_unique<QueryTrees>();
    // A default definition gives a static body at the origin. Joints with no connected body attach
    // to it, which makes their connected anchor a world position.
    b2BodyDef def;
    ground = world->CreateBody(&def);
    // Comes last because adding members needs the world, the contact filter and the trees.
    AdoptOrphans();
}

// Detaches every member without exit events and hands it to the orphans. All pointers into Box2D
// are cleared, since their targets die with the world.
PhysicsWorld::~PhysicsWorld() {
    Orphans& orphans = TheOrphans(scene);
    for (SpringJoint* j : joints) {
        j->world = nullptr;
        j->joint = nullptr;
        orphans.joints.emplace_back(j);
    }
    for (PhysicsProxy* p : proxies) {
        for (Collider* c : p->colliders) {
            c->world = nullptr;
            c->proxy = nullptr;
            c->nodes.clear();
            c->awaitingShapes = false;
            c->contactCount = 0;
            orphans.colliders.emplace_back(c);
        }
        if (Body* b = p->rigid) {
            // Velocities must be read before world.reset() below frees the bodies.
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
void PhysicsWorld::SetGravity(Vector2 gravity) {
    if (FiniteQuery("a new gravity", math::IsFinite(gravity))) world->SetGravity(ToB2(gravity));
}

// Members that belong to another scene stay in the list. Those that are destroyed, inactive or
// already in a world are dropped without being added.
void PhysicsWorld::AdoptOrphans() {
    Orphans& o = TheOrphans(scene);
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
            // The index stays put after an erase, as the next entry has slid into this place.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    };
    adopt(o.bodies, [this](Body& b) { AddBody(b); });
    adopt(o.colliders, [this](Collider& c) { AddCollider(c); });
    adopt(o.joints, [this](SpringJoint& j) { AddJoint(j); });
}

// Marks an object that moves by its transform. Without a Body its static Box2D body becomes
// kinematic; with one, the type remains that of the Body's settings.
void PhysicsWorld::MarkMoved(PhysicsProxy& p) {
    p.moved = true;
    for (Collider* c : p.colliders) c->moving = true;
    if (!p.rigid) p.body->SetType(b2_kinematicBody);
    NoteStill(p);
}

void PhysicsWorld::NoteStill(PhysicsProxy& p) {
    for (Collider* c : p.colliders)
        for (QueryNode& n : c->nodes) n.still = p.Still();
}

// Pending colliders are built first, so a new proxy is placed before it is compared. The movers
// gathered here are what FixedStep writes back after the step.
void PhysicsWorld::SyncTransforms() {
    BuildPending();
    movers.clear();
    for (size_t i = 0; i < proxies.size(); ++i) {
        SyncProxy(*proxies[i]);
        if (!proxies[i]->Still()) movers.push_back(proxies[i]);
    }
}

// Brings one proxy up to date with its object: Body settings, scale, shapes, layer, then
// placement. Settings and shapes are compared on every call, even if the transform has not
// changed.
void PhysicsWorld::SyncProxy(PhysicsProxy& p) {
    const Transform& t = p.object->GetTransform();
    // Scale, position and rotation are read only when the transform (or one above it) has been set since.
    bool placed = t.ChangedSince(p.synced);
    p.synced = Transform::Now();
    if (Body* b = p.rigid) {
        if (b->isKinematic != b->appliedKinematic || b->gravityScale != b->appliedGravityScale ||
            b->linearDrag != b->appliedLinearDrag || b->angularDrag != b->appliedAngularDrag ||
            b->freezeRotation != b->appliedFreezeRotation)
            ApplyBodySettings(p);
        else if (b->mass != b->appliedMass)
            UpdateMass(p);
    }
    bool rescaled = false;
    if (placed) {
        Vector3 s = t.LossyScale();
        Vector2 scale{s.x, s.y};
        // The scale is baked into the fixtures, so a change of scale rebuilds each collider.
        rescaled = scale != p.scale;
        p.scale = scale;
    }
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
        // Makes Box2D ask the contact filter again for pairs it has already judged.
        for (b2Fixture* f = p.body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
        for (Collider* c : p.colliders)
            for (QueryNode& n : c->nodes) {
                // Trees are kept per layer, so the node must leave under its old layer before the
                // new one is written.
                trees->Remove(n);
                n.layer = p.layer;
                trees->Insert(n);
            }
    }
    if (!placed) {
        p.settled = true;
        return;
    }
    Vector2 position = t.Position().XY();
    float rotation = t.Rotation();
    if ((position != p.position || rotation != p.rotation) && FinitePlacement(p, position, rotation)) {
        // Only a change after the first sync counts as movement; setting the position right after
        // creation leaves the body static.
        if (!p.moved && p.settled) MarkMoved(p);
        p.body->SetTransform(ToB2(position), rotation * math::Deg2Rad);
        p.position = position;
        p.rotation = rotation;
        MoveNodes(p);
    }
    p.settled = true;
}

// Copies the simulated pose to the transform, keeping its z. The angle has a tolerance because
// going from degrees to radians and back rounds, and a resting body would otherwise seem to turn.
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
    // Read back from the transform rather than from Box2D, so the next SyncProxy sees equal values
    // and does not take the simulation's own move for an outside one.
    p.position = t.Position().XY();
    p.rotation = t.Rotation();
}

void PhysicsWorld::MoveNodes(PhysicsProxy& p) {
    for (Collider* c : p.colliders)
        for (QueryNode& n : c->nodes) trees->Move(n);
}

void PhysicsWorld::FixedStep() {
    AdoptOrphans();
    float dt = scene.GetRuntime().clock.deltaTime;
    if (dt <= 0) return;  // a time scale of 0 freezes the world, its contacts included
    SyncTransforms();
    for (size_t i = 0; i < joints.size(); ++i) {
        SpringJoint& j = *joints[i];
        // Joints not yet made are tried again on each step, and BuildJoint returns early until
        // both bodies are present. Changed settings mean a full rebuild.
        if (j.joint && !j.SettingsChanged()) continue;
        DestroyJoint(j);
        BuildJoint(j);
    }
    // Uses 8 velocity iterations and 3 position iterations.
    world->Step(dt, 8, 3);
    for (PhysicsProxy* p : movers) {
        // Without a Body the transform drives the object, and SyncProxy has already moved its
        // nodes.
        if (!p->rigid) continue;
        WriteBack(*p);
        if (p->body->GetType() != b2_staticBody) MoveNodes(*p);
    }
    // Contacts are looked for after the nodes have followed their bodies, and events go out last.
    FindContacts();
    Deliver();
}

}  // namespace engine
