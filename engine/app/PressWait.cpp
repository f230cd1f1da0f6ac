#include "engine/app/PressWait.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace engine {
namespace {

bool PressQueued() {
    SDL_Event events[32];
    int n = SDL_PeepEvents(events, 32, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (int i = 0; i < n; ++i) {
        switch (events[i].type) {
            case SDL_KEYDOWN:
                if (!events[i].key.repeat) return true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_FINGERDOWN:
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_QUIT: return true;
            default: break;
        }
    }
    return false;
}

}  // namespace

bool WaitForPress(double seconds) {
    using Steady = std::chrono::steady_clock;
    auto deadline = Steady::now() + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(seconds));
    bool canWait = SDL_WasInit(SDL_INIT_VIDEO) && (!SDL_WasInit(SDL_INIT_JOYSTICK) || SDL_NumJoysticks() == 0) &&
                   (!SDL_WasInit(SDL_INIT_SENSOR) || SDL_NumSensors() == 0);
    if (canWait) {
        if (PressQueued()) return true;
        // SDL waits in whole milliseconds: rounded up, so one wake-up ends the wait; the loop's clock takes
        // the fraction of a millisecond over from the next frame's wait.
        auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - Steady::now());
        bool woke = wait.count() >= 1 && SDL_WaitEventTimeout(nullptr, int(wait.count())) == 1;
        // The wait leaves SDL's end-of-poll marker queued; events behind it would wait a frame more.
        SDL_FlushEvent(SDL_POLLSENTINEL);
        if (!woke) return false;
        if (PressQueued()) return true;
        // An event that is not a press stays queued for the frame; the rest of the wait is a plain sleep.
    }
    std::this_thread::sleep_until(deadline);
    return false;
}

}  // namespace engine
