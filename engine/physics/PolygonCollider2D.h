#pragma once
// A solid outline (slopes, tile shapes) in the object's local units; concave outlines are split into
// triangles. Fewer than three points, or no area, make no shape.
#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

class PolygonCollider2D : public Collider {
public:
    static constexpr size_t MaxPoints = 256;
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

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
