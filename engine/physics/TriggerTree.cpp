#include "engine/physics/TriggerTree.h"

namespace engine {
namespace {

// Box2D keeps a fixture's broad-phase proxies to itself; an explicit instantiation may name private
// members, which lets us take a sensor's proxies out of its broad-phase and use their slots as our nodes.
template <class Tag, typename Tag::Type Member> struct Expose {
    friend typename Tag::Type Get(Tag) { return Member; }
};
struct ProxiesOf {
    using Type = b2FixtureProxy* b2Fixture::*;
};
struct ProxyCountOf {
    using Type = int32 b2Fixture::*;
};
ProxiesOf::Type Get(ProxiesOf);
ProxyCountOf::Type Get(ProxyCountOf);
template struct Expose<ProxiesOf, &b2Fixture::m_proxies>;
template struct Expose<ProxyCountOf, &b2Fixture::m_proxyCount>;

b2FixtureProxy* Proxies(b2Fixture& f) { return f.*Get(ProxiesOf{}); }
int32& ProxyCount(b2Fixture& f) { return f.*Get(ProxyCountOf{}); }
int32 Children(b2Fixture& f) { return f.GetShape()->GetChildCount(); }

}  // namespace

void TriggerTree::Adopt(b2BroadPhase& broadPhase, b2Fixture& fixture, int layer) {
    NoteLayer(layer);
    b2FixtureProxy* proxies = Proxies(fixture);
    for (int32 i = 0; i < ProxyCount(fixture); ++i) broadPhase.DestroyProxy(proxies[i].proxyId);
    ProxyCount(fixture) = 0;  // Box2D now leaves the slots alone and frees them with the fixture
    const b2Transform& xf = fixture.GetBody()->GetTransform();
    for (int32 i = 0; i < Children(fixture); ++i) {
        b2FixtureProxy& p = proxies[i];
        fixture.GetShape()->ComputeAABB(&p.aabb, xf, i);
        p.fixture = &fixture;
        p.childIndex = i;
        p.proxyId = tree.CreateProxy(p.aabb, &p);
    }
}

const b2AABB& TriggerTree::Bounds(b2Fixture& fixture) { return Proxies(fixture)[0].aabb; }

void TriggerTree::Release(b2Fixture& fixture) {
    b2FixtureProxy* proxies = Proxies(fixture);
    for (int32 i = 0; i < Children(fixture); ++i) tree.DestroyProxy(proxies[i].proxyId);
}

void TriggerTree::Move(b2Fixture& fixture) {
    b2FixtureProxy* proxies = Proxies(fixture);
    const b2Transform& xf = fixture.GetBody()->GetTransform();
    for (int32 i = 0; i < Children(fixture); ++i) {
        b2FixtureProxy& p = proxies[i];
        b2AABB before = p.aabb;
        fixture.GetShape()->ComputeAABB(&p.aabb, xf, i);
        tree.MoveProxy(p.proxyId, p.aabb, p.aabb.GetCenter() - before.GetCenter());
    }
}

}  // namespace engine
