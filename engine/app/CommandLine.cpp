#include "engine/app/AppOptions.h"

#include "engine/services/LocalDateTime.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include "BuildPaths.h"

namespace engine {

int ParseCommandLine(int argc, char** argv, AppOptions& o) {
    CLI::App app{"Skipjack: a side-scrolling platform game."};
    app.set_version_flag("--version", std::string("skipjack ") + SKIPJACK_VERSION);
    std::string window;
    app.add_option("--scene", o.scene, "Start in this scene (a name from the build list)");
    app.add_option("--data-dir", o.dataDir, "Folder for settings.db, the log and analytics")->capture_default_str();
    app.add_option("--content", o.contentDir, "The content folder");
    app.add_option("--seed", o.seed, "Seed of the random source");
    app.add_flag("--headless", o.headless, "Run without a window, frames back to back");
    app.add_option("--frames", o.frames, "With --headless: the number of frames to run")->check(CLI::NonNegativeNumber);
    app.add_option("--window", window, "Window size, WIDTHxHEIGHT");
    app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
    app.add_flag("--mute", o.mute, "No sound");
    app.add_flag("--verbose", o.verbose, "Print every log line, not only warnings and errors (the log file has them all)");
    app.add_option("--record", o.recordPath, "Record the run's input to this file");
    app.add_option("--replay", o.replayPath, "Play the input recorded in this file");
    app.add_option("--screenshot", o.screenshotPath, "Write a PNG of the frame given by --at-frame");
    app.add_option("--at-frame", o.screenshotFrame, "Frame of the screenshot")->check(CLI::PositiveNumber);
    app.add_option("--now", o.now,
                   "Start the date and time at this ISO 8601 local date-time (2026-12-24T08:00:00); it advances from there");
    app.add_option("links", o.links, "Deep links (skipjack://...)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (!window.empty()) {
        int w = 0, h = 0;
        char x = 0;
        if (std::sscanf(window.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 160 || h < 120 ||
            w > 16384 || h > 16384) {
            std::fprintf(stderr, "--window: expected WIDTHxHEIGHT such as 1280x720, got \"%s\"\n", window.c_str());
            return 2;
        }
        o.windowWidth = w;
        o.windowHeight = h;
    }
    if (!o.now.empty() && !LocalDateTime::Parse(o.now)) {
        std::fprintf(stderr, "--now: expected an ISO 8601 local date-time such as 2026-12-24T08:00:00, got \"%s\"\n",
                     o.now.c_str());
        return 2;
    }
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    return -1;
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/skipjack";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/skipjack";
    return "skipjack-data";
}

std::string DefaultContentDir(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    for (fs::path p : {exe.parent_path() / "content", exe.parent_path().parent_path() / "content"})
        if (fs::exists(p / "project.json", ec)) return p.string();
    return SKIPJACK_SOURCE_CONTENT;
}

}  // namespace engine
