#pragma once
// One Box2D world per scene. Each FixedStep: transforms of moved objects are pushed to their bodies,
// dynamic bodies step under gravity (0, -9.81) × their gravity scale, their transforms are written back,
// and our own overlap pass reports trigger contacts. Queries see every attached collider, triggers too;
// the layer mask decides which. Queries and the trigger pass walk our own trees (QueryTrees), one per layer
// and kind, never Box2D's broad-phase.
#include "engine/core/Math.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/QueryResults.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneSystem.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

class Body;
class Collider;
class SceneObject;
class SpringJoint;
struct WorldShape;
class PhysicsContactFilter;
class QueryTrees;
struct QueryNode;

/// The Box2D body of one scene object, shared by its colliders and its Body.
struct PhysicsProxy {
    SceneObject* object = nullptr;
    uint64_t serial = 0;  ///< the object's, its key in PhysicsWorld::proxyOf
    b2Body* body = nullptr;
    Body* rigid = nullptr;
    std::vector<Collider*> colliders;
    size_t index = 0;  ///< in PhysicsWorld::proxies
    /// The transform as last given to or taken from the body.
    Vector2 position;
    float rotation = 0;
    Vector2 scale{1, 1};
    int layer = 0;
    bool moved = false;    ///< level geometry that has moved is kinematic from then on
    bool reportedNonFinite = false;  ///< a transform that is not finite was refused and reported
    bool settled = false;  ///< synced once: until then a new transform is a placement, not a move
    uint64_t synced = 0;   ///< Transform::Now() when last synced: a transform unchanged since is skipped
    /// Level geometry that never moved: a static Box2D body.
    bool Still() const { return !rigid && !moved; }
};

class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    static PhysicsWorld& Of(Scene& scene);

    void FixedStep() override;
    /// Pushes every moved transform and changed collider field to Box2D now (FixedStep does this first).
    void SyncTransforms();

    Vector2 Gravity() const;
    void SetGravity(Vector2 gravity);
    CollisionMatrix& Matrix() { return matrix; }
    const CollisionMatrix& Matrix() const { return matrix; }

    /// The first collider on the ray within `distance` (a collider holding the origin is hit at 0).
    RaycastHit Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask = LayerMask::All);
    /// Every collider overlapping the circle, nearest first (ties by creation order); `out` is replaced.
    void OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask, std::vector<OverlapHit>& out);
    /// The nearest collider overlapping the circle, or an empty hit.
    OverlapHit OverlapCircle(Vector2 center, float radius, uint32_t layerMask = LayerMask::All);
    /// The first collider (in creation order) holding the point, or null.
    Collider* OverlapPoint(Vector2 point, uint32_t layerMask = LayerMask::All);
    /// Every collider overlapping the box (rotated by `angle` degrees), in creation order; `out` is replaced.
    void OverlapBoxAll(Vector2 center, Vector2 size, float angle, uint32_t layerMask, std::vector<Collider*>& out);
    Collider* OverlapBox(Vector2 center, Vector2 size, float angle, uint32_t layerMask = LayerMask::All);

    /// False, after one warning per world, when a query's position, direction or size (or a new gravity) is
    /// not finite: such a query finds nothing and never reaches Box2D.
    bool FiniteQuery(const char* query, bool finite);

    /// Trigger pairs overlapping since the last pass.
    size_t ContactCount() const { return contacts.size(); }
    size_t ProxyCount() const { return proxies.size(); }
    /// For tools and benchmarks that compare with Box2D itself.
    b2World& Native() { return *world; }

    // Called by the physics components.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c, bool sendExits = true);
    /// Syncs the collider's object (transform, fields, shapes) now.
    void RefreshCollider(Collider& c);
    void AddBody(Body& b);
    void RemoveBody(Body& b);
    void RefreshBody(Body& b);
    void AddJoint(SpringJoint& j);
    void RemoveJoint(SpringJoint& j);
    void BuildJoint(SpringJoint& j);
    void DestroyJoint(SpringJoint& j);

private:
    struct Contact {
        uint64_t serialA, serialB;  ///< serialA < serialB
        Ref<Collider> a, b;
        bool operator<(const Contact& o) const {
            return serialA != o.serialA ? serialA < o.serialA : serialB < o.serialB;
        }
        bool operator==(const Contact& o) const { return serialA == o.serialA && serialB == o.serialB; }
    };
    enum class EventKind { Enter, Stay, Exit };
    struct Event {
        EventKind kind;
        Ref<Collider> a, b;
    };

    PhysicsProxy& AcquireProxy(SceneObject& object);
    void ReleaseProxy(PhysicsProxy& p);
    void BuildFixtures(Collider& c);
    void DestroyFixtures(Collider& c);
    void ApplyBodySettings(PhysicsProxy& p);
    void UpdateMass(PhysicsProxy& p);
    void SyncProxy(PhysicsProxy& p);
    void Place(PhysicsProxy& p);
    /// False, after one warning per object, for a transform Box2D must not see.
    bool FinitePlacement(PhysicsProxy& p, Vector2 position, float rotation);
    void BuildPending();
    void MarkMoved(PhysicsProxy& p);
    /// Copies the proxy's Still() to its nodes after its body type may have changed.
    void NoteStill(PhysicsProxy& p);
    void WriteBack(PhysicsProxy& p);
    /// Brings the query tree nodes of the proxy's fixtures to its body's transform.
    void MoveNodes(PhysicsProxy& p);
    /// Box2D simulates (keeps in its broad-phase) only bodies with a Body or a solid fixture: a body of
    /// triggers alone is left out of it, since its contacts are ours.
    void UpdateSimulated(PhysicsProxy& p);
    void DestroyJointsOf(b2Body* body);
    void AdoptOrphans();
    void FindContacts();
    /// The nodes near a moving node in the trees of the layers and kinds the trigger pass looks in.
    const std::vector<QueryNode*>& Nearby(QueryNode& n, uint32_t layers, bool solids);
    void Deliver();
    void DeliverTo(EventKind kind, Collider& self, Collider& other);
    static bool QuietOnStay(const Collider& c);

    std::unique_ptr<b2World> world;
    b2Body* ground = nullptr;  ///< a static body at the origin for joints tied to the world
    CollisionMatrix matrix;
    std::unordered_map<uint64_t, std::unique_ptr<PhysicsProxy>> proxyOf;  ///< by the object's serial
    std::vector<PhysicsProxy*> proxies;
    std::vector<PhysicsProxy*> movers;  ///< those not Still() at the last SyncTransforms, in the same order
    std::vector<SpringJoint*> joints;
    std::vector<Collider*> pending;  ///< attached colliders waiting for their fixtures
    std::vector<Contact> contacts, found;
    std::vector<Event> events;
    bool delivering = false;
    bool reportedNonFiniteQuery = false;
    std::vector<OverlapHit> overlapScratch, circleScratch;
    std::vector<Collider*> boxScratch;
    std::unique_ptr<PhysicsContactFilter> filter;
    std::unique_ptr<QueryTrees> trees;
};

}  // namespace engine
