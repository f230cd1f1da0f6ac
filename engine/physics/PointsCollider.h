#pragma once
// The part polygon and edge colliders share: an outline of points in the object's local units, rebuilt
// when it changes.
#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

class PointsCollider : public Collider {
public:
    std::vector<Vector2> points;

    void Describe(Describer& d) override;

protected:
    explicit PointsCollider(std::vector<Vector2> initial) : points(std::move(initial)) {}
    bool ShapeChanged() const override { return BaseShapeChanged() || points != built; }
    void SnapshotShape() override {
        SnapshotBase();
        built = points;
    }

private:
    std::vector<Vector2> built;
};

}  // namespace engine
