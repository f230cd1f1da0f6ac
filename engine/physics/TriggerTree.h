#pragma once
// Trigger fixtures live in a tree of their own, outside Box2D's broad-phase: rays and shape queries that
// look only for solids never walk the thousands of coins and zones of a level, and Box2D pairs no sensor
// with a body it would only have to ignore. The fixtures stay on their object's body (mass and shape
// math unchanged); their tree nodes follow the body whenever the world moves it.
#include <box2d/box2d.h>

#include <cstdint>

namespace engine {

class TriggerTree {
public:
    /// Takes a new trigger fixture out of Box2D's broad-phase into this tree.
    void Adopt(b2BroadPhase& broadPhase, b2Fixture& fixture, int layer);
    /// Before the fixture is destroyed.
    void Release(b2Fixture& fixture);
    /// After the fixture's body has moved.
    void Move(b2Fixture& fixture);
    /// A layer the trigger fixtures are now on (the mask only grows: a query may walk the tree in vain,
    /// never skip it wrongly).
    void NoteLayer(int layer) { layers |= uint32_t(1) << (layer & 31); }
    /// False when no trigger lies on the mask's layers, so a query may skip the tree.
    bool MayHold(uint32_t layerMask) const { return (layers & layerMask) != 0; }

    const b2DynamicTree& Tree() const { return tree; }
    /// The fixture's first child's bounding box, wherever its node lives.
    static const b2AABB& Bounds(b2Fixture& fixture);

private:
    b2DynamicTree tree;
    uint32_t layers = 0;
};

}  // namespace engine
