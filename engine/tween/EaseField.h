#pragma once
// Lets a component describe an `Ease` field, read from content by name ("OutBounce") or number.
#include "engine/reflect/FieldTraits.h"
#include "engine/tween/Ease.h"

namespace engine {

template <> struct EnumNames<Ease> {
    static constexpr const std::array<const char*, EaseCount>& names = EaseNames;
};

}  // namespace engine
