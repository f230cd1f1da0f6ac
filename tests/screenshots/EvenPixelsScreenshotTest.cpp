// At any window size the level's art pixels are even squares: the world drawn in art pixels and scaled up
// by a whole number, so every cell of that grid on screen is one colour. The interface is left out.
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderers.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include "tests/screenshots/OffscreenLevel.h"

namespace {

struct Size {
    int width, height, scale;  // the scale the camera snaps to at that height (orthographic size 7.5)
};

class EvenPixels : public screenshots::OffscreenLevel<::testing::TestWithParam<Size>> {
protected:
    void SetUp() override { LoadLevel("World 1-1", GetParam().width, GetParam().height); }
};

TEST_P(EvenPixels, EveryArtPixelIsAWholeSquareOfScreenPixels) {
    const auto [width, height, scale] = GetParam();
    // The camera mid-scroll (clouds drift, the parallax hills lag), where pixels would be uneven first.
    for (int i = 0; i < 200; ++i) rt->Step(false);
    engine::Camera* camera = engine::Camera::Main(rt->ActiveScene());
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(camera->View().PixelScale(), float(scale));
    camera->GetTransform().SetPosition(camera->GetTransform().Position() + engine::Vector3(0.37f, 0.11f, 0));
    rt->Step(true);
    std::vector<uint32_t> pixels = renderer->ReadPixels();
    ASSERT_EQ(pixels.size(), size_t(width) * size_t(height));
    if (const char* dir = std::getenv("SKIPJACK_SCREENSHOT_DIR")) {
        std::filesystem::create_directories(dir);
        engine::SaveScreenshot(*rt, std::string(dir) + "/even-" + std::to_string(width) + "x" +
                                        std::to_string(height) + ".png");
    }
    int uneven = 0, cells = 0, colours = 0;
    uint32_t previous = 0;
    for (int cy = 0; cy + scale <= height; cy += scale)
        for (int cx = 0; cx + scale <= width; cx += scale) {
            uint32_t first = pixels[size_t(cy) * size_t(width) + size_t(cx)];
            bool same = true;
            for (int y = cy; y < cy + scale && same; ++y)
                for (int x = cx; x < cx + scale && same; ++x) same = pixels[size_t(y) * size_t(width) + size_t(x)] == first;
            uneven += !same;
            colours += first != previous;
            previous = first;
            ++cells;
        }
    EXPECT_EQ(uneven, 0) << "of " << cells << " art pixels";
    EXPECT_GT(colours, cells / 50) << "a level was drawn, not a flat colour";
}

std::string SizeName(const ::testing::TestParamInfo<Size>& size) {
    return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, EvenPixels,
                         ::testing::Values(Size{1280, 720, 3}, Size{1000, 600, 3}, Size{2400, 1080, 5}), SizeName);

}  // namespace
