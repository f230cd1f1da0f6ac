/*
 * Checks how MergeSolidCells covers a grid of solid cells with rectangles. Merge draws a grid as
 * text rows, with '#' for solid, and passes it on as a callback. The results are compared by
 * position in the list as well as by value, so the expected lists also fix the order of the
 * output.
 */
#include "engine/physics/TilemapCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Rows are written top first, as they read; row 0 of the grid is the bottom one.
std::vector<Rect> Merge(const std::vector<std::string>& rows, float cellSize = 1) {
    int height = static_cast<int>(rows.size());
    int width = height ? static_cast<int>(rows[0].size()) : 0;
    // Turns the picture upside down for the grid: with three rows, y = 0 reads rows[2]. The width
    // comes from rows[0], so the rows must all be equally long.
    return MergeSolidCells(width, height, cellSize,
                           [&](int x, int y) { return rows[static_cast<size_t>(height - 1 - y)][static_cast<size_t>(x)] == '#'; });
}

bool SameRect(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height; }

// A rectangle grows right first, then up. In "hole" the bottom row becomes 3x1, each side wall
// 1x2, and the top middle cell is left over as 1x1.
TEST(MergeSolidCells, GreedyRectanglesCoverEverySolidCellOnce) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<Rect> expected;
    } cases[] = {
        {"empty", {"....", "...."}, {}},
        {"one cell", {"..", ".#"}, {{1, 0, 1, 1}}},
        {"floor", {"....", "####"}, {{0, 0, 4, 1}}},
        {"block", {"###", "###"}, {{0, 0, 3, 2}}},
        {"floor and wall", {"#...", "#...", "####"}, {{0, 0, 4, 1}, {0, 1, 1, 2}}},
        {"two platforms", {"##.##", ".....", "#####"}, {{0, 0, 5, 1}, {0, 2, 2, 1}, {3, 2, 2, 1}}},
        {"step", {"..##", "####"}, {{0, 0, 4, 1}, {2, 1, 2, 1}}},
        {"hole", {"###", "#.#", "###"}, {{0, 0, 3, 1}, {0, 1, 1, 2}, {2, 1, 1, 2}, {1, 2, 1, 1}}},
    };
    for (const Case& c : cases) {
        std::vector<Rect> got = Merge(c.rows);
        // Stops here on a wrong count, since the loop below indexes both lists with the same i.
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(SameRect(got[i], c.expected[i]))
                << c.name << " #" << i << ": " << got[i].x << "," << got[i].y << " " << got[i].width << "x" << got[i].height;
    }
}

TEST(MergeSolidCells, ScalesByCellSizeAndOrigin) {
    // Two cells of 0.5 merge to 1 by 0.5, and the origin is added unscaled.
    std::vector<Rect> got = MergeSolidCells(2, 1, 0.5f, [](int, int) { return true; }, {10, -1});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(SameRect(got[0], {10, -1, 1, 0.5f}));
    EXPECT_TRUE(MergeSolidCells(0, 5, 1, [](int, int) { return true; }).empty());
}

}  // namespace
}  // namespace engine
