#pragma once
// An axis-aligned box in the object's frame (rotated and scaled with it).
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider2D : public Collider {
public:
    Vector2 size{1, 1};

    void BuildShapes(ShapeSink& sink, Vector2 scale) const override;
    void Describe(Describer& d) override;

protected:
    bool ShapeChanged() const override { return BaseShapeChanged() || size != built; }
    void SnapshotShape() override {
        SnapshotBase();
        built = size;
    }

private:
    Vector2 built;
};

}  // namespace engine
