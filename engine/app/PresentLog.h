#pragma once
// --present-log: one line per presented frame and per start-up step, with the monotonic clock's time, for
// the benchmarks that measure key-to-screen latency and the time to the first frame (bench/).
#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

class PresentLog {
public:
    PresentLog() = default;
    ~PresentLog();
    PresentLog(const PresentLog&) = delete;
    PresentLog& operator=(const PresentLog&) = delete;

    /// False (and a log line) when the file cannot be written.
    bool Open(const std::string& path);
    bool IsOpen() const { return file != nullptr; }

    /// "mark NS LABEL": a start-up step finished (the window made, the first scene loaded, ...).
    void Mark(const char* label);
    /// "present NS KEYS WORK_US": a frame reached the screen; KEYS is the number of key presses read since
    /// the last present, WORK_US the time from the loop's wake-up to this present.
    void Present(int keyPresses, int64_t workMicroseconds);

    /// The monotonic clock in nanoseconds (CLOCK_MONOTONIC, as scripts read it).
    static int64_t Now();

private:
    std::FILE* file = nullptr;
};

}  // namespace engine
