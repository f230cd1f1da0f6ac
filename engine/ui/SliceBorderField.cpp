/*
 * Reads a nine-slice border from JSON: one number is spread to all four sides, an array of four
 * gives them separately, and both forms pass each number through the same check.
 */
#include "engine/ui/SliceBorderField.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

namespace {
constexpr float kMaxBorder = 4096;

float Side(const nlohmann::json& j, ReadContext& c) {
    c.Expect(j, j.is_number(), "a number of pixels");
    float v = j.get<float>();
    // NaN compares false with both bounds, so only the isfinite test keeps it out.
    if (!std::isfinite(v) || v < 0 || v > kMaxBorder) c.Fail("a border must be 0 to 4096 pixels");
    return v;
}
}  // namespace

void FieldTraits<SliceBorder>::Read(const nlohmann::json& j, SliceBorder& v, ReadContext& c) {
    if (j.is_number()) {
        float s = Side(j, c);
        v = {s, s, s, s};
        return;
    }
    c.Expect(j, j.is_array() && j.size() == 4, "[left, bottom, right, top] or one number");
    float side[4];
    for (size_t i = 0; i < 4; ++i) {
        ReadContext::Scope scope(c, std::to_string(i));
        side[i] = Side(j[i], c);
    }
    v = {side[0], side[1], side[2], side[3]};
}

}  // namespace engine
