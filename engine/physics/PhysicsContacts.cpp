// The trigger pass: our own overlap test after each step, since Box2D makes no contacts between two
// non-dynamic bodies and its overlap test counts touching shapes (the polygon skin) as overlapping.
#include "engine/physics/Box2DGlue.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryTrees.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {
namespace {

struct NodeCollector {
    const b2DynamicTree* tree = nullptr;
    std::vector<QueryNode*>& out;
    bool QueryCallback(int32 proxyId) {
        out.push_back(&QueryTrees::NodeOf(*tree, proxyId));
        return true;
    }
};

}  // namespace

void PhysicsWorld::FindContacts() {
    found.clear();
    // Only colliders that move look for partners: level geometry never pairs with level geometry, and a
    // pair of movers is taken by the one created first. A solid looks among the triggers only, and only
    // on the layers its own collides with.
    for (PhysicsProxy* p : movers) {
        for (Collider* c : p->colliders) {
            int layer = c->Layer();
            uint32_t partners = matrix.Row(layer);
            for (QueryNode& n : c->nodes) {
                const std::vector<QueryNode*>& nearby = Nearby(n, partners, c->builtTrigger);
                for (QueryNode* g : nearby) {
                    // The node's own fields first (after the sync, `trigger` is the collider's isTrigger).
                    if (g->proxy == p || (!n.trigger && !g->trigger)) continue;
                    // Boxes that hold the shapes with their skins and do not meet: the shapes are 0.02 apart.
                    if (!b2TestOverlap(n.aabb, g->aabb) || !geometry::Overlap(n.shape, g->shape)) continue;
                    Collider* d = g->collider;
                    if (!g->still && d->serial < c->serial) continue;
                    if (box2d::SameHierarchy(*c, *d)) continue;
                    found.push_back(c->serial < d->serial ? Contact{c->serial, d->serial, c, d}
                                                          : Contact{d->serial, c->serial, d, c});
                }
            }
        }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());

    // Separations first, then for every overlapping pair its Enter (when new) and its Stay.
    size_t i = 0, k = 0;
    while (i < contacts.size()) {
        if (k < found.size() && found[k] < contacts[i]) {
            ++k;
        } else if (k < found.size() && found[k] == contacts[i]) {
            ++i;
            ++k;
        } else {
            events.push_back({EventKind::Exit, contacts[i].a, contacts[i].b});
            --contacts[i].a->contactCount;
            --contacts[i].b->contactCount;
            ++i;
        }
    }
    i = 0;
    for (const Contact& c : found) {
        while (i < contacts.size() && contacts[i] < c) ++i;
        if (i >= contacts.size() || !(contacts[i] == c)) {
            events.push_back({EventKind::Enter, c.a, c.b});
            ++c.a->contactCount;
            ++c.b->contactCount;
        }
        events.push_back({EventKind::Stay, c.a, c.b});
    }
    contacts.swap(found);
}

const std::vector<QueryNode*>& PhysicsWorld::Nearby(QueryNode& n, uint32_t layers, bool solids) {
    // Looked up again once the node leaves the reach of the last look (a margin that a walker crosses in
    // some ten frames) or a tree it looked in has changed; level geometry keeps its trees unchanged.
    constexpr float Margin = 0.25f;
    uint64_t version = trees->Version(layers, true) + (solids ? trees->Version(layers, false) : 0);
    if (!n.nearby) n.nearby = std::make_unique<NearbyNodes>();
    NearbyNodes& near = *n.nearby;
    if (near.layers == layers && near.solids == solids && near.version == version && near.looked &&
        near.reach.Contains(n.aabb))
        return near.nodes;
    near.looked = true;
    near.layers = layers;
    near.solids = solids;
    near.version = version;
    near.reach.lowerBound = n.aabb.lowerBound - b2Vec2(Margin, Margin);
    near.reach.upperBound = n.aabb.upperBound + b2Vec2(Margin, Margin);
    near.nodes.clear();
    NodeCollector collector{nullptr, near.nodes};
    auto collect = [&collector, &near](const b2DynamicTree& tree) {
        collector.tree = &tree;
        tree.Query(&collector, near.reach);
    };
    if (solids) trees->ForEach(layers, false, collect);
    trees->ForEach(layers, true, collect);
    return near.nodes;
}

void PhysicsWorld::Deliver() {
    if (delivering) return;  // the running delivery takes the new events too
    delivering = true;
    for (size_t i = 0; i < events.size(); ++i) {
        Event e = events[i];
        // A pair whose collider left the world during delivery gets its Exit instead of further news.
        auto ready = [&e](Collider*& a, Collider*& b) {
            a = e.a.Get();
            b = e.b.Get();
            return a && b && (e.kind == EventKind::Exit || (a->Attached() && b->Attached()));
        };
        Collider *a, *b;
        if (!ready(a, b)) continue;
        if (e.kind == EventKind::Stay && QuietOnStay(*a) && QuietOnStay(*b)) continue;
        DeliverTo(e.kind, *a, *b);
        if (!ready(a, b)) continue;
        DeliverTo(e.kind, *b, *a);
    }
    events.clear();
    delivering = false;
}

bool PhysicsWorld::QuietOnStay(const Collider& c) {
    return c.quietOnStay != 0 && c.quietOnStay == c.GameObject().Components().size();
}

void PhysicsWorld::DeliverTo(EventKind kind, Collider& self, Collider& other) {
    SceneObject& object = self.GameObject();
    const auto& components = object.Components();
    if (kind == EventKind::Stay && QuietOnStay(self)) return;
    bool quiet = kind == EventKind::Stay;
    for (size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (c.IsActiveAndEnabled()) {
            switch (kind) {
            case EventKind::Enter: c.OnTriggerEnter(other); break;
            case EventKind::Stay: c.OnTriggerStay(other); break;
            case EventKind::Exit: c.OnTriggerExit(other); break;
            }
        }
        quiet = quiet && c.noTriggerStay;
    }
    if (quiet) self.quietOnStay = components.size();  // handlers may have added some: the loop took them too
}

}  // namespace engine
