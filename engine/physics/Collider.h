#pragma once
// Base of the collider components: the type trigger handlers receive. A collider registers with its
// scene's PhysicsWorld while it is active and enabled; an object with colliders and no Body is level
// geometry (a static body) until its transform moves, after which it moves as a kinematic body.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace engine {

class PhysicsWorld;
struct QueryNode;
class ShapeSink;
struct PhysicsProxy;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    /// Offset of the shape from the object's origin, in the object's local units (scaled with it).
    Vector2 offset;
    /// A trigger reports contacts and is seen by queries, but bodies pass through it.
    bool isTrigger = false;
    float friction = 0.4f;
    float bounciness = 0;

    /// The object's layer (0..31).
    int Layer() const;
    /// The world bounding box from the current transform (no physics step needed).
    Rect Bounds() const;
    /// Creation order: ties between colliders are broken by it, so contact order is deterministic.
    uint64_t Serial() const { return serial; }
    /// Registered with a world (active, enabled, and its world alive).
    bool Attached() const { return world != nullptr; }
    /// Makes the world rebuild the shapes now (changes to fields are otherwise picked up at the next step).
    void Refresh();

    /// Emits the shapes in body-local units for a body at the object's position and rotation.
    virtual void BuildShapes(ShapeSink& sink, Vector2 scale) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Describe(Describer& d) override;

protected:
    /// True when the shape fields differ from those of the last build; the build snapshot is taken by
    /// SnapshotShape.
    virtual bool ShapeChanged() const = 0;
    virtual void SnapshotShape() = 0;
    bool BaseShapeChanged() const { return offset != builtOffset; }
    void SnapshotBase() { builtOffset = offset; }

private:
    friend class PhysicsWorld;
    PhysicsWorld* world = nullptr;
    PhysicsProxy* proxy = nullptr;
    std::vector<QueryNode> nodes;  ///< one per Box2D fixture, entered in the world's query trees
    uint64_t serial;
    Vector2 builtOffset;
    bool builtTrigger = false;
    bool moving = false;
    bool awaitingShapes = false;  ///< attached; its fixtures are made at the next sync or query
    int contactCount = 0;
    /// Its object's component count when every one of them was found to have no OnTriggerStay (objects
    /// only gain components): while it still matches, Stay events skip this side.
    size_t quietOnStay = 0;  ///< its object has moved: it rejoins the world as a kinematic body
    float builtFriction = 0, builtBounciness = 0;
};

}  // namespace engine
