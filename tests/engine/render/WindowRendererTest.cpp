#include "engine/render/sdl/SdlRenderers.h"
#include "tests/engine/render/RenderTestUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

// A frame with a world layer scaled up three times and, over it at screen resolution, a shape and a
// stretched texture. GL places and samples a fractional stretch by its own rules, so it gets whole ones.
void DrawFrame(Renderer& r, bool fractional) {
    const uint32_t checker[4] = {PackRgba(255, 0, 0), PackRgba(0, 0, 255), PackRgba(0, 0, 255), PackRgba(255, 0, 0)};
    TextureId texture = r.CreateTexture(2, 2, checker);
    r.BeginFrame(Color::Black());
    ASSERT_TRUE(r.BeginWorldLayer(54, 30, {0, 0.5f, 0, 1}));
    r.DrawTexture(texture, {}, {10, 5, 2, 2});
    r.EndWorldLayer(3);
    r.FillRect({100, 60, 20, 20}, {1, 1, 0, 1});
    // Stretched at screen resolution from a fractional place, twice (the second from a kept copy).
    const uint32_t stripes[6] = {PackRgba(255, 255, 255), PackRgba(0, 0, 0),     PackRgba(255, 0, 255),
                                 PackRgba(0, 255, 255),   PackRgba(255, 128, 0), PackRgba(0, 0, 128)};
    TextureId stretched = r.CreateTexture(3, 2, stripes);
    float f = fractional ? 0.6f : 0;
    r.DrawTexture(stretched, {}, {60 + f, 40 + f, 18 - f, 10 - f});
    r.DrawTexture(stretched, {}, {60 + f, 60 + f, 18 - f, 10 - f});
    r.EndFrame();
}

class WindowRendererTest : public testing::TestWithParam<RendererChoice> {};

// Needs a display (CI runs the tests under a virtual X server); skipped without one.
TEST_P(WindowRendererTest, DrawsWhatTheOffscreenRendererDrawsAndStillReadsItAfterPresenting) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    WindowOptions options;
    options.title = "render test";
    options.width = 160;
    options.height = 90;
    options.vsync = false;
    options.renderer = GetParam();
    auto r = CreateSdlWindowRenderer(options);
    if (!r) GTEST_SKIP() << "no window could be opened";
    ASSERT_NE(r->NativeWindow(), nullptr);
    EXPECT_EQ(r->ScreenSize(), Vector2(160, 90));
    if (GetParam() == RendererChoice::Software) {
        EXPECT_EQ(r->BackendName(), "software");
    }


    bool software = r->BackendName() == "software";
    DrawFrame(*r, software);
    test::Pixels p = test::Read(*r);  // after presenting
    ASSERT_EQ(p.data.size(), 160u * 90u);
    EXPECT_EQ(p.At(30, 15), PackRgba(255, 0, 0));   // art pixel (10, 5): screen pixels 30..32
    EXPECT_EQ(p.At(33, 15), PackRgba(0, 0, 255));
    EXPECT_EQ(p.At(105, 65), PackRgba(255, 255, 0));
    EXPECT_EQ(p.At(159, 89), PackRgba(0, 128, 0));  // the partly shown last art pixel

    auto offscreen = CreateOffscreenRenderer(160, 90);
    ASSERT_NE(offscreen, nullptr);
    DrawFrame(*offscreen, software);
    EXPECT_EQ(p.data, test::Read(*offscreen).data);

    test::ScratchDir dir;
    EXPECT_TRUE(r->SaveScreenshot(dir.File("window.png")));
}

INSTANTIATE_TEST_SUITE_P(Choices, WindowRendererTest,
                         testing::Values(RendererChoice::Software, RendererChoice::Gl, RendererChoice::Auto));

}  // namespace
}  // namespace engine
