#include "engine/render/sdl/SdlRenderers.h"
#include "tests/engine/render/RenderTestUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

// Needs a display (CI runs the tests under a virtual X server); skipped without one.
TEST(WindowRenderer, DrawsPresentsAndStillReadsTheLastFrame) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    WindowOptions options;
    options.title = "render test";
    options.width = 160;
    options.height = 90;
    options.vsync = false;
    auto r = CreateSdlWindowRenderer(options);
    if (!r) GTEST_SKIP() << "no window could be opened";
    ASSERT_NE(r->NativeWindow(), nullptr);
    EXPECT_EQ(r->ScreenSize(), Vector2(160, 90));

    r->BeginFrame(Color::Black());
    r->FillRect({10, 10, 20, 20}, {0, 1, 0, 1});
    r->EndFrame();
    test::Pixels p = test::Read(*r);  // after presenting
    ASSERT_EQ(p.data.size(), 160u * 90u);
    EXPECT_EQ(p.At(15, 15), PackRgba(0, 255, 0));
    EXPECT_EQ(p.At(40, 40), PackRgba(0, 0, 0));

    test::ScratchDir dir;
    EXPECT_TRUE(r->SaveScreenshot(dir.File("window.png")));
}

}  // namespace
}  // namespace engine
