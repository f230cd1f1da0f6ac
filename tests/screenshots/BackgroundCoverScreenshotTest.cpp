// The background covers the whole view wherever the camera can go: from its lowest to its highest
// position along each level, no band of the screen is left in one flat colour of the sky's haze or the
// clear colour.
#include "tests/screenshots/World1Screenshot.h"

#include "game/player/CameraFollow.h"

namespace screenshots {
namespace {

const Rgb kHazeGrey{0xC2, 0xC3, 0xC7};
const Rgb kClear{0x29, 0xAD, 0xFF};  // the camera's clear colour: also the sky's own blue at the top

class BackgroundCover : public World1Screenshot, public ::testing::WithParamInterface<const char*> {
protected:
    std::string SceneName() const override { return GetParam(); }

    /// Rows of the screen from `fromRow` down where nearly every pixel is one flat colour matching `pred`.
    template <class Pred> int FlatRows(Pred pred, int fromRow = 0) const {
        int rows = 0;
        for (int y = fromRow; y < kHeight; ++y) {
            int n = 0;
            for (int x = 0; x < kWidth; x += 4) n += pred(Pixel(x, y));
            rows += n > kWidth / 4 * 9 / 10;
        }
        return rows;
    }
};

TEST_P(BackgroundCover, NoFlatBandAtTheLowestAndHighestCameraPositions) {
    StepThenDraw(30);
    auto* follow = Scene().FindObjectOfType<game::CameraFollow>();
    ASSERT_NE(follow, nullptr);
    ASSERT_TRUE(follow->isFollowing);
    follow->SetEnabled(false);
    engine::Transform& camera = MainCamera().GetTransform();
    // The level's view, and one half again as tall (as a tall screen shows more of the level).
    for (float orthographicSize : {7.5f, 10.0f}) {
        MainCamera().orthographicSize = orthographicSize;
        engine::Vector2 half = follow->ViewHalfSize();
        float lowest = follow->_min.y + half.y, highest = follow->_max.y - half.y;
        if (orthographicSize == 7.5f) {
            ASSERT_GT(highest, lowest) << "the level is taller than the view";
        }
        highest = std::max(highest, lowest);  // a level lower than the view: the view sits on its bottom
        for (float t : {0.0f, 0.35f, 0.7f, 1.0f}) {
            float x = follow->_min.x + half.x + t * (follow->_max.x - follow->_min.x - 2 * half.x);
            for (float y : {lowest, highest}) {
                SCOPED_TRACE(testing::Message() << "view " << 2 * half.y << " tall, camera at " << x << ", " << y);
                camera.SetPosition({x, y, -10});
                StepThenDraw(0);
                EXPECT_EQ(FlatRows([](Rgb c) { return c.Near(kHazeGrey, 12); }), 0) << "rows of the sky's grey haze";
                // The sky's blue above the hills is fine; whole rows of it low in the view mean nothing
                // covers the bottom of the background.
                EXPECT_LE(FlatRows([](Rgb c) { return c.Near(kClear); }, kHeight / 4), kHeight / 4)
                    << "bare sky low in the view";
                if (t == 0.35f) Save((y == lowest ? "lowest-" : "highest-") + std::to_string(int(2 * half.y)));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, BackgroundCover,
                         ::testing::Values("World 1-1", "World 1-2", "World 1-3", "World 1-4", "World 1-5", "World 3-1",
                                           "World 3-4", "World 3-5"),
                         [](const auto& p) { return std::string(p.param).substr(6, 1) + "_" +
                                                       std::string(p.param).substr(8, 1); });

}  // namespace
}  // namespace screenshots
