#pragma once
// The local date and time the game reads for everything dated (reward countdowns, gift days, claims).
// By default it is the device's wall clock. Pinned to a start (the program's --now, or a test), it begins
// there and advances with the run's unscaled game time, so that days can be simulated and runs repeat.
#include "engine/services/LocalDateTime.h"

#include <optional>

namespace engine {

struct Clock;

class DateTimeService {
public:
    explicit DateTimeService(const Clock& gameClock) : clock(gameClock) {}

    /// The local date-time now.
    LocalDateTime Now() const;
    /// From now on Now() starts at `start` and advances with the game clock's unscaled time.
    void PinTo(LocalDateTime start);
    /// Back to the device's wall clock.
    void Unpin() { pinned.reset(); }
    bool IsPinned() const { return pinned.has_value(); }

    /// The device's local wall clock.
    static LocalDateTime SystemNow();

private:
    const Clock& clock;
    std::optional<LocalDateTime> pinned;
    double pinnedAtUnscaled = 0;
};

}  // namespace engine
