#pragma once
// The engine's log: plain text lines to a log file in the data folder, and to standard error from a
// chosen level up (warnings and errors unless asked for more). Tests attach a LogCapture to read what was
// logged, whatever reaches the console.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    template <class... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }
    /// Writes one line as it stands (no level prefix for Info; "warning: " / "error: " otherwise).
    static void Write(LogLevel level, std::string_view line);

    /// Also writes every line to this file (appending); an empty path stops the file sink.
    static void SetFile(const std::string& path);
    /// Turns the standard-error sink off or on (tests keep it on; benchmarks turn it off).
    static void SetConsole(bool enabled);
    /// The least level that standard error shows (Warning by default; the file and captures get every line).
    static void SetConsoleLevel(LogLevel least);

    /// Text from outside (content, links, replays) made safe to log: control characters escaped, cut
    /// to `maxLength` characters.
    static std::string Escape(std::string_view text, size_t maxLength = 200);
};

/// Collects every line logged while it lives (nested captures each see every line).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines; }
    bool Contains(std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    void Clear() { lines.clear(); }

private:
    friend class Log;
    std::vector<std::string> lines;
};

}  // namespace engine
