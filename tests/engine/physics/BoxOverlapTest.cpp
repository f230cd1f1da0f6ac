// Boxes along the axes take a shortcut through the exact overlap test; it must answer as the general
// edge test does, float for float, near touching and far from the origin (where the tolerance is about a
// float step, so adding or taking it off rounds differently).
#include "engine/physics/ShapeGeometry.h"

#include <gtest/gtest.h>

#include <random>

namespace engine {
namespace {

// Counter-clockwise from the lower left, with an extra point halfway along the bottom edge when
// `general` (the same box, but no longer four vertices, so the general test runs).
WorldShape AxisBox(Vector2 lo, Vector2 hi, bool general) {
    WorldShape s;
    s.kind = WorldShape::Kind::Polygon;
    Vector2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        s.vertices[n++] = corners[i];
        if (general && i == 0) s.vertices[n++] = {lo.x + (hi.x - lo.x) / 2, lo.y};
    }
    s.count = n;
    return s;
}

TEST(BoxOverlap, AxisAlignedBoxesAnswerAsTheGeneralTest) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> size(0.05f, 3), nudge(-3e-5f, 3e-5f);
    int overlapping = 0, apart = 0;
    for (float far : {0.0f, 60.0f, -100.0f, 200.0f, 1000.0f}) {
        for (int i = 0; i < 4000; ++i) {
            Vector2 lo{far + size(random), far + size(random)};
            Vector2 hi{lo.x + size(random), lo.y + size(random)};
            // The second box starts near an edge or corner of the first: touching, a hair in, a hair out.
            Vector2 start{(i % 3 == 0 ? hi.x : lo.x + size(random) / 4) + nudge(random),
                          (i % 2 == 0 ? hi.y : lo.y - size(random) / 4) + nudge(random)};
            Vector2 end{start.x + size(random), start.y + size(random)};
            bool fast = geometry::Overlap(AxisBox(lo, hi, false), AxisBox(start, end, false));
            bool general = geometry::Overlap(AxisBox(lo, hi, true), AxisBox(start, end, false));
            ASSERT_EQ(fast, general) << far << " case " << i;
            (fast ? overlapping : apart)++;
        }
    }
    EXPECT_GT(overlapping, 1000);
    EXPECT_GT(apart, 1000);
}

}  // namespace
}  // namespace engine
