/*
 * Writes timing lines to a text file. Until Open succeeds the file pointer is null and Mark and
 * Present do nothing, so callers need not test whether logging is on.
 */
#include "engine/app/PresentLog.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstring>

namespace engine {

PresentLog::~PresentLog() {
    if (file) std::fclose(file);
}

bool PresentLog::Open(const std::string& path) {
    // Mode "w" empties a log left by an earlier run.
    file = std::fopen(path.c_str(), "w");
    if (!file) Log::Error("--present-log {}: cannot write ({})", Log::Escape(path), std::strerror(errno));
    return file != nullptr;
}

int64_t PresentLog::Now() {
    // steady_clock never steps backwards, so differences between lines are true durations.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void PresentLog::Mark(const char* label) {
    if (!file) return;
    std::fprintf(file, "mark %" PRId64 " %s\n", Now(), label);
    std::fflush(file);  // the benchmark may end the game at any moment
}

void PresentLog::Present(int keyPresses, int64_t workMicroseconds) {
    if (!file) return;
    std::fprintf(file, "present %" PRId64 " %d %" PRId64 "\n", Now(), keyPresses, workMicroseconds);
    std::fflush(file);
}

}  // namespace engine
