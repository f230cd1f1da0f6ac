#include "game/level/RotateAround.h"

#include "engine/reflect/FieldTraits.h"

#include <cmath>

namespace game {

void RotateAround::Update() {
    float step = std::fabs(speed);
    Transform& t = GetTransform();
    // Rotation is counter-clockwise positive about z, as the world's y is up.
    // Kept within one turn so a decoration spinning all level long keeps its precision.
    t.SetLocalRotation(std::fmod(t.LocalRotation() + (rotateType == Type::CClk ? step : -step), 360.0f));
}

void RotateAround::Describe(Describer& d) { d.Field("rotateType", rotateType).Field("speed", speed); }

}  // namespace game
