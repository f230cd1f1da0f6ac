/*
 * Sends each line to the sinks held in one shared LogSinks: the console, an optional file and the
 * live captures. Log::Write adds the level prefix once and hands on the same text; the level
 * threshold applies to the console alone. The spdlog sinks are the unlocked kind and the capture
 * list has no lock, so logging calls must not overlap between threads.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

struct LogSinks {
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    std::vector<LogCapture*> captures;
    bool consoleEnabled = true;
    LogLevel consoleLevel = LogLevel::Warning;

    LogSinks() {
        console = std::make_shared<spdlog::logger>("console", std::make_shared<spdlog::sinks::stderr_sink_st>());
        console->set_pattern("%v");
    }
};

// Built on first use, so a line logged during another file's static initialisation still finds its
// sinks.
LogSinks& Sinks() {
    static LogSinks sinks;
    return sinks;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    std::string text;
    switch (level) {
        case LogLevel::Info: text = std::string(line); break;
        case LogLevel::Warning: text = "warning: " + std::string(line); break;
        case LogLevel::Error: text = "error: " + std::string(line); break;
    }
    auto& s = Sinks();
    if (s.consoleEnabled && level >= s.consoleLevel) s.console->info(text);
    if (s.file) {
        s.file->info(text);
        // Flushed per line so that the last lines survive a crash of the process.
        s.file->flush();
    }
    for (LogCapture* c : s.captures) c->lines.push_back(text);
}

void Log::SetFile(const std::string& path) {
    auto& s = Sinks();
    // Dropping the old file first means that the warning below, if the new one fails to open, goes
    // to the remaining sinks.
    s.file.reset();
    if (path.empty()) return;
    try {
        s.file = std::make_shared<spdlog::logger>("file", std::make_shared<spdlog::sinks::basic_file_sink_st>(path));
        s.file->set_pattern("%v");
    } catch (const spdlog::spdlog_ex& e) {
        Write(LogLevel::Warning, fmt::format("cannot write the log file {}: {}", path, e.what()));
    }
}

void Log::SetConsole(bool enabled) { Sinks().consoleEnabled = enabled; }

void Log::SetConsoleLevel(LogLevel least) { Sinks().consoleLevel = least; }

std::string Log::Escape(std::string_view text, size_t maxLength) {
    std::string out;
    for (unsigned char c : text) {
        // Measures the escaped output, where a newline counts as four characters.
        if (out.size() >= maxLength) {
            out += "...";
            break;
        }
        if (c < 0x20 || c == 0x7f) out += fmt::format("\\x{:02x}", c);
        else out += static_cast<char>(c);
    }
    return out;
}

LogCapture::LogCapture() { Sinks().captures.push_back(this); }

LogCapture::~LogCapture() {
    auto& c = Sinks().captures;
    // Removal by address lets captures end in any order.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

size_t LogCapture::Count(std::string_view fragment) const {
    // Counts matching lines, not occurrences within a line.
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
        [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
}

}  // namespace engine
