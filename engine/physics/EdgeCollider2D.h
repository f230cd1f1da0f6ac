#pragma once
// A chain of segments through `points` (one-sided ground lines, walls); it has no inside.
#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

class EdgeCollider2D : public Collider {
public:
    static constexpr size_t MaxPoints = 1024;
    std::vector<Vector2> points{{-0.5f, 0}, {0.5f, 0}};

    void BuildShapes(ShapeSink& sink, Vector2 scale) const override;
    void Describe(Describer& d) override;

protected:
    bool ShapeChanged() const override { return BaseShapeChanged() || points != built; }
    void SnapshotShape() override {
        SnapshotBase();
        built = points;
    }

private:
    std::vector<Vector2> built;
};

}  // namespace engine
