/*
 * Gives the local time either from the system or, while pinned, as the pinned start plus the game
 * seconds counted since PinTo.
 */
#include "engine/services/DateTimeService.h"

#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {
// Counted in whole frames: a float of seconds would lose the seconds within a day or two.
double UnscaledSeconds(const Clock& clock) { return static_cast<double>(clock.frameCount) * Clock::FixedStep; }
}  // namespace

LocalDateTime DateTimeService::Now() const {
    if (pinned) return pinned->AddSeconds(UnscaledSeconds(clock) - pinnedAtUnscaled);
    return SystemNow();
}

void DateTimeService::PinTo(LocalDateTime start) {
    pinned = start;
    // This reading is the zero point: pinned 50 seconds into a run, Now() first gives the start
    // itself, and ten seconds of frames later the start plus 10.
    pinnedAtUnscaled = UnscaledSeconds(clock);
}

LocalDateTime DateTimeService::SystemNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // time_t and tm hold whole seconds, so the part below a second is added back here.
    double fraction = duration<double>(now - system_clock::from_time_t(t)).count();
    return LocalDateTime::FromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                     local.tm_min, local.tm_sec + fraction);
}

}  // namespace engine
