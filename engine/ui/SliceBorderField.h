#pragma once
// Nine-slice borders in content: [left, bottom, right, top] in sprite pixels, or one number for all four.
#include "engine/reflect/FieldTraits.h"
#include "engine/ui/NineSlice.h"

namespace engine {

template <> struct FieldTraits<SliceBorder> {
    static const char* Name() { return "border"; }
    static void Read(const nlohmann::json& j, SliceBorder& v, ReadContext& c);
};

}  // namespace engine
