#pragma once
// A decoration that spins about the axis out of the screen by |speed| degrees every frame (not every
// second): counter-clockwise for CClk, clockwise for Clk; the sign of speed is ignored.
#include "engine/reflect/FieldType.h"
#include "game/common/EngineTypes.h"

#include <array>

namespace game {

class RotateAround : public Component {
public:
    enum class Type { Clk = 0, CClk = 1 };

    Type rotateType = Type::Clk;
    float speed = 0.5f;

    void Update() override;
    void Describe(Describer& d) override;
};

}  // namespace game

template <> struct engine::EnumNames<game::RotateAround::Type> {
    static constexpr std::array<const char*, 2> names{"Clk", "CClk"};
};
