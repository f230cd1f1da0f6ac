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
#include <vector>

namespace engine {

class Collider;
struct PhysicsProxy;
struct QueryNode;

/// What the trigger pass found around a moving node: every node of the trees it looked in whose box meets
/// `reach`. Valid while the node's box stays inside `reach` and none of those trees has changed.
struct NearbyNodes {
    b2AABB reach{};
    uint32_t layers = 0;
    bool solids = false;
    bool looked = false;
    uint64_t version = 0;
    std::vector<QueryNode*> nodes;
};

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
    std::unique_ptr<NearbyNodes> nearby;  ///< kept by the trigger pass for nodes that move
};

class QueryTrees {
public:
    /// Enters the node in the tree of its layer and kind at its body's current transform.
    void Insert(QueryNode& node);
    void Remove(QueryNode& node);
    /// After the node's body has moved.
    void Move(QueryNode& node);

    /// Rises with every change to the trees of the kind and layers (a sum of counters that only rise).
    uint64_t Version(uint32_t layerMask, bool trigger) const {
        uint64_t sum = 0;
        for (uint32_t m = layerMask; m; m &= m - 1) sum += versions[trigger][std::countr_zero(m)];
        return sum;
    }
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
    uint64_t versions[2][32] = {};
    uint32_t occupied[2] = {0, 0};
};

}  // namespace engine
