/*
 * Collects the quads that ForEachTile hands to its callback and checks how they cover a
 * destination rectangle. An empty source stands for the whole texture, a zero tile size for the
 * source's own size, and the offset counts in repeats, not pixels. The parameterised cases check
 * general rules; the two plain tests check exact positions and the limits.
 */
#include "engine/render/Tiling.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

struct Quad {
    Rect src, dst;
};

std::vector<Quad> Tiles(const TiledDraw& d, Vector2 textureSize, int max = 1000) {
    std::vector<Quad> quads;
    ForEachTile(d, textureSize, max, [&](const Rect& s, const Rect& q) { quads.push_back({s, q}); });
    return quads;
}

struct TileCase {
    Rect dst;
    Vector2 offset, tileSize;
};

class TilingCover : public ::testing::TestWithParam<TileCase> {};

TEST_P(TilingCover, WholeRepeatsCoverTheDestinationWithoutSeams) {
    TiledDraw d{TextureId{1}, {}, GetParam().dst, GetParam().offset, GetParam().tileSize};
    Vector2 tex{32, 16};
    float tileW = d.tileSize.x > 0 ? d.tileSize.x : tex.x, tileH = d.tileSize.y > 0 ? d.tileSize.y : tex.y;
    auto quads = Tiles(d, tex);
    ASSERT_FALSE(quads.empty());
    float right = d.dst.x + d.dst.width, bottom = d.dst.y + d.dst.height;
    // Relies on the quads coming row by row from the top left, which makes the first and last ones
    // the outer corners.
    EXPECT_LE(quads.front().dst.x, d.dst.x);
    EXPECT_LE(quads.front().dst.y, d.dst.y);
    EXPECT_GE(quads.back().dst.x + quads.back().dst.width, right);
    EXPECT_GE(quads.back().dst.y + quads.back().dst.height, bottom);
    for (size_t i = 0; i < quads.size(); ++i) {
        const Quad& q = quads[i];
        EXPECT_EQ(q.src.width, tex.x);  // every repeat samples the whole region
        EXPECT_EQ(q.dst.x, std::floor(q.dst.x));
        // Edges are moved to whole pixels, so a size can be off by up to one: a 2.5 px tile comes
        // out 2 or 3 px wide.
        EXPECT_NEAR(q.dst.width, tileW, 1.0f);
        EXPECT_NEAR(q.dst.height, tileH, 1.0f);
        EXPECT_LT(q.dst.x, right);
        EXPECT_GT(q.dst.x + q.dst.width, d.dst.x);
        if (i > 0 && quads[i - 1].dst.y == q.dst.y) {
            // Compared exactly, since even a small gap or overlap between neighbours in a row
            // would be a seam.
            EXPECT_EQ(quads[i - 1].dst.x + quads[i - 1].dst.width, q.dst.x);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TilingCover,
                         ::testing::Values(TileCase{{0, 0, 100, 40}, {0, 0}, {}},
                                           TileCase{{10, 5, 100, 40}, {0.25f, 0.5f}, {}},
                                           TileCase{{0, 0, 1280, 720}, {-3.7f, 12.2f}, {64, 64}},
                                           TileCase{{0, 0, 20, 10}, {0.9f, 0}, {128, 64}},
                                           TileCase{{3, 3, 7, 7}, {0, 0}, {2.5f, 2.5f}}));

TEST(Tiling, OffsetShiftsTheRepeatsLeft) {
    // The region is 16 px wide and so is a repeat; a quarter of that is 4, which gives starts at
    // -4, 12 and 28, the last running past the edge at 32.
    TiledDraw d{TextureId{1}, {8, 0, 16, 16}, {0, 0, 32, 16}, {0.25f, 0}, {}};
    auto quads = Tiles(d, {64, 16});
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].src.x, 8);
    EXPECT_EQ(quads[0].dst.x, -4);  // a quarter repeat to the left
    EXPECT_EQ(quads[1].dst.x, 12);
    EXPECT_EQ(quads[2].dst.x, 28);
    // A whole repeat of offset is no change.
    d.offset.x = 1.25f;
    EXPECT_EQ(Tiles(d, {64, 16})[0].dst.x, -4);
}

TEST(Tiling, StopsAtTheQuadLimitAndSkipsEmptyDraws) {
    // Without a limit this would be 1000 × 1000, a million quads.
    TiledDraw tiny{TextureId{1}, {}, {0, 0, 1000, 1000}, {}, {1, 1}};
    EXPECT_EQ(Tiles(tiny, {4, 4}, 50).size(), 50u);
    TiledDraw empty{TextureId{1}, {}, {0, 0, 0, 10}, {}, {}};
    EXPECT_TRUE(Tiles(empty, {4, 4}).empty());
    TiledDraw noTexture{TextureId{1}, {}, {0, 0, 10, 10}, {}, {}};
    EXPECT_TRUE(Tiles(noTexture, {0, 0}).empty());
}

}  // namespace
}  // namespace engine
