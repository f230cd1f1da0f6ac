#pragma once
// A circle; a non-uniform scale takes the larger of the two factors.
#include "engine/physics/Collider.h"

namespace engine {

class CircleCollider2D : public Collider {
public:
    float radius = 0.5f;

    void BuildShapes(ShapeSink& sink, Vector2 scale) const override;
    void Describe(Describer& d) override;

protected:
    bool ShapeChanged() const override { return BaseShapeChanged() || radius != built; }
    void SnapshotShape() override {
        SnapshotBase();
        built = radius;
    }

private:
    float built = 0;
};

}  // namespace engine
