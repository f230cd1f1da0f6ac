#include "engine/render/NullRenderer.h"
#include "engine/render/SpriteDraw.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class SpriteDrawTest : public ::testing::Test {
protected:
    Camera2D camera;  // 1280×720, 80 px per unit (orthographic size 5 snapped)
    NullRenderer renderer;
    Sprite hero{"hero", TextureId{1}, {0, 0, 16, 24}, {0.5f, 0}, 16};

    Rect Draw(const SpritePose& pose) {
        renderer.BeginFrame(Color::Black());
        DrawSprite(renderer, camera, hero, pose);
        renderer.EndFrame();
        return renderer.LastFrame().at(0).dst;
    }
};

TEST_F(SpriteDrawTest, PivotSitsOnThePosition) {
    float ppu = camera.PixelsPerUnit();
    Rect dst = Draw({{2, 1}});
    Vector2 feet = camera.WorldToScreen({2, 1});
    EXPECT_FLOAT_EQ(dst.width, ppu);
    EXPECT_FLOAT_EQ(dst.height, 1.5f * ppu);
    EXPECT_NEAR(dst.x + dst.width / 2, feet.x, 1);
    EXPECT_NEAR(dst.y + dst.height, feet.y, 1);  // feet at the bottom edge
}

TEST_F(SpriteDrawTest, NegativeScaleAndFlipMirrorAboutThePivot) {
    hero.pivot = {0, 0};
    Rect plain = Draw({{0, 0}});
    Rect mirrored = Draw({{0, 0}, 0, {-1, 1}});
    EXPECT_FLOAT_EQ(mirrored.x + mirrored.width, plain.x);  // now extends to the left of the pivot
    Rect flipped = Draw({{0, 0}, 0, {1, 1}, true});
    EXPECT_EQ(flipped.x, mirrored.x);
    EXPECT_TRUE(renderer.LastFrame()[0].flipX);
    Rect both = Draw({{0, 0}, 0, {-1, 1}, true});  // two mirrors cancel
    EXPECT_EQ(both.x, plain.x);
    EXPECT_FALSE(renderer.LastFrame()[0].flipX);
    Draw({{0, 0}, 30});
    EXPECT_EQ(renderer.LastFrame()[0].angle, -30);  // counter-clockwise in the world is clockwise negated on screen
}

}  // namespace
}  // namespace engine
