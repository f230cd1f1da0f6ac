#pragma once
// Our own trees of every fixture for ray casts, overlap queries and the trigger pass, one per layer and
// kind (solid or trigger): a query walks only the trees of the layers on its mask, so a walker's ground
// ray never meets the walkers, coins and zones around it. Box2D's broad-phase keeps proxies of its own
// for the contacts it makes; none of our queries walks it.
#include "engine/physics/ShapeGeometry.h"

#include <box2d/box2d.h>

#include <bit>
#include <cstdint>
#include <memory>

namespace engine {

class Collider;
struct PhysicsProxy;

/// A fixture's entry in the tree of its layer and kind. Lives in its collider (see Collider::nodes).
struct QueryNode {
    b2Fixture* fixture = nullptr;
    Collider* collider = nullptr;
    PhysicsProxy* proxy = nullptr;  ///< the collider's
    uint64_t serial = 0;            ///< the collider's
    // Both at the body's transform when last inserted or moved, which every change of it is followed by:
    // the trigger pass tests these without touching the fixture, its shape or its body.
    b2AABB aabb{};  ///< exact
    WorldShape shape;
    int32 proxyId = b2_nullNode;
    int layer = 0;
    bool trigger = false;
    bool still = true;  ///< the proxy's Still()
};

class QueryTrees {
public:
    /// Enters the node in the tree of its layer and kind at its body's current transform.
    void Insert(QueryNode& node);
    void Remove(QueryNode& node);
    /// After the node's body has moved.
    void Move(QueryNode& node);

    /// Layers holding at least one node of the kind.
    uint32_t Layers(bool trigger) const { return occupied[trigger]; }
    /// Calls `visit(tree)` for the tree of each layer on the mask holding nodes of the kind, lowest first.
    template <class Visit> void ForEach(uint32_t layerMask, bool trigger, Visit&& visit) const {
        for (uint32_t m = layerMask & occupied[trigger]; m; m &= m - 1) visit(*trees[trigger][std::countr_zero(m)]);
    }
    static QueryNode& NodeOf(const b2DynamicTree& tree, int32 proxyId) {
        return *static_cast<QueryNode*>(tree.GetUserData(proxyId));
    }

private:
    std::unique_ptr<b2DynamicTree> trees[2][32];
    int counts[2][32] = {};
    uint32_t occupied[2] = {0, 0};
};

}  // namespace engine
