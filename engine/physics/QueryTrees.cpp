/*
 * Keeps the tree of each layer and kind in step with its fixtures, with a node count, an occupancy
 * bit and a version that rises on each change. Trees hold the node's address, so between Insert
 * and Remove a node must stay where it is and keep its layer and kind.
 */
#include "engine/physics/QueryTrees.h"

#include "engine/physics/Box2DGlue.h"

namespace engine {

void QueryTrees::Insert(QueryNode& node) {
    node.fixture->GetShape()->ComputeAABB(&node.aabb, node.fixture->GetBody()->GetTransform(), 0);
    node.shape = box2d::ToWorld(*node.fixture);
    int layer = node.layer & 31;
    auto& tree = trees[node.trigger][layer];
    if (!tree) tree = std::make_unique<b2DynamicTree>();
    node.proxyId = tree->CreateProxy(node.aabb, &node);
    ++versions[node.trigger][layer];
    if (counts[node.trigger][layer]++ == 0) occupied[node.trigger] |= uint32_t(1) << layer;
}

void QueryTrees::Remove(QueryNode& node) {
    // A node in no tree is skipped, so removing twice does no harm.
    if (node.proxyId == b2_nullNode) return;
    int layer = node.layer & 31;
    trees[node.trigger][layer]->DestroyProxy(node.proxyId);
    ++versions[node.trigger][layer];
    node.proxyId = b2_nullNode;
    if (--counts[node.trigger][layer] == 0) occupied[node.trigger] &= ~(uint32_t(1) << layer);
}

void QueryTrees::Move(QueryNode& node) {
    b2AABB before = node.aabb;
    node.fixture->GetShape()->ComputeAABB(&node.aabb, node.fixture->GetBody()->GetTransform(), 0);
    node.shape = box2d::ToWorld(*node.fixture);
    ++versions[node.trigger][node.layer & 31];
    // MoveProxy takes the displacement of the box's centre to stretch its stored box ahead of the
    // motion.
    trees[node.trigger][node.layer & 31]->MoveProxy(node.proxyId, node.aabb, node.aabb.GetCenter() - before.GetCenter());
}

}  // namespace engine
