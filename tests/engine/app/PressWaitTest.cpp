#include "engine/app/PressWait.h"
#include "engine/render/sdl/SdlRenderers.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace engine {
namespace {

SDL_Event KeyDown(bool repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_SPACE;
    e.key.keysym.sym = SDLK_SPACE;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Motion() {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    return e;
}

// Needs a display, as the window loop does; skipped without one.
class PressWaitTest : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        WindowOptions options;
        options.width = 160;
        options.height = 90;
        options.renderer = RendererChoice::Software;
        window = CreateSdlWindowRenderer(options);
        if (!window) GTEST_SKIP() << "no window could be opened";
        // The new window's own events (shown, exposed) settle first: any event ends a wait's early wake.
        for (int i = 0; i < 10; ++i) {
            SDL_Delay(20);
            SDL_PumpEvents();
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        }
    }
    // One poll cycle, as a frame reads it: the events up to SDL's end-of-poll marker.
    static int PollCycle(Uint32 type) {
        int found = 0;
        SDL_Event e;
        while (SDL_PollEvent(&e)) found += e.type == type;
        return found;
    }
    // Runs the wait while another thread pushes `event` a little after it began.
    bool WaitWhilePushing(SDL_Event event, double seconds) {
        std::thread pusher([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            SDL_PushEvent(&event);
        });
        bool pressed = WaitForPress(seconds);
        pusher.join();
        return pressed;
    }
    std::unique_ptr<WindowRenderer> window;
};

TEST_F(PressWaitTest, APressEndsTheWaitAndIsReadByTheNextPoll) {
    EXPECT_TRUE(WaitWhilePushing(KeyDown(false), 5.0));
    // Nothing the wait left queued in front of the press makes the frame's poll stop short of it.
    EXPECT_EQ(PollCycle(SDL_KEYDOWN), 1);
}

TEST_F(PressWaitTest, MotionAndKeyRepeatsDoNotEndTheWait) {
    EXPECT_FALSE(WaitWhilePushing(Motion(), 0.2));
    EXPECT_EQ(PollCycle(SDL_MOUSEMOTION), 1);  // kept for the frame
    EXPECT_FALSE(WaitWhilePushing(KeyDown(true), 0.2));
    EXPECT_EQ(PollCycle(SDL_KEYDOWN), 1);
}

TEST_F(PressWaitTest, APressAlreadyQueuedReturnsAtOnce) {
    SDL_Event e = KeyDown(false);
    SDL_PushEvent(&e);
    EXPECT_TRUE(WaitForPress(5.0));
}

}  // namespace
}  // namespace engine
