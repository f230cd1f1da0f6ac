/*
 * Fills an AppOptions from the process arguments and works out the default data and content
 * folders. ParseCommandLine binds most options straight to fields of the AppOptions, while the
 * window size and the renderer pass through local strings that are converted after the parse.
 * Per-option checks run inside CLI11; rules that span two options, or need a parser of the
 * engine's own, follow once it has finished.
 */
#include "engine/app/AppOptions.h"

#include "engine/core/Log.h"
#include "engine/services/AdTypes.h"
#include "engine/services/LocalDateTime.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include "BuildPaths.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

// CLI11 reads "-1" (and numbers past the top) into an unsigned seed as some other value.
std::string WholeNumber(const std::string& text) {
    uint64_t value = 0;
    // from_chars takes no sign for an unsigned type, so "-1" fails at once; 18446744073709551616
    // gives an out-of-range error, and "12x" stops before the text's end. To CLI11 an empty string
    // from a check means the value is accepted.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    bool whole = !text.empty() && ec == std::errc() && end == text.data() + text.size();
    return whole ? std::string()
                 : "expected a whole number from 0 to 18446744073709551615, got \"" + Log::Escape(text, 40) + "\"";
}

// Digits, 'x', digits and nothing else.
bool ReadDimension(std::string_view text, int& out) {
    // Five characters are enough for 16384, the largest side allowed, and keep the number well
    // inside int. The test of the first character is needed because from_chars does accept a minus
    // for int.
    if (text.empty() || text.size() > 5) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && text.front() != '-' && text.front() != '+';
}

}  // namespace

// Splits at the first x of either case: "1280x720" gives 1280 and 720. In "1280x720x2" the second
// part is "720x2", which ReadDimension turns down because digits must reach its end. Sizes outside
// 160x120 to 16384x16384 give nullopt as well.
std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text) {
    size_t x = text.find_first_of("xX");
    int w = 0, h = 0;
    if (x == std::string_view::npos || !ReadDimension(text.substr(0, x), w) || !ReadDimension(text.substr(x + 1), h))
        return std::nullopt;
    if (w < 160 || h < 120 || w > 16384 || h > 16384) return std::nullopt;
    return std::make_pair(w, h);
}

// Returns -1 when the program should go on, otherwise the exit code to end with: 0 after --help or
// --version, 2 after an error. Values already in the options act as defaults, since an option that
// is not given leaves its field alone. After an error some fields may already have been
// overwritten.
int ParseCommandLine(int argc, char** argv, AppOptions& o) {
    CLI::App app{"Skipjack: a side-scrolling platform game."};
    app.set_version_flag("--version", std::string("skipjack ") + SKIPJACK_VERSION);
    std::string window, renderer;
    app.add_option("--scene", o.scene, "Start in this scene (a name from the build list)");
    app.add_option("--data-dir", o.dataDir, "Folder for settings.db and the log")->capture_default_str();
    app.add_option("--content", o.contentDir, "The content folder");
    app.add_option("--seed", o.seed, "Seed of the random source")->check(WholeNumber);
    app.add_flag("--headless", o.headless, "Run without a window, frames back to back");
    app.add_option("--frames", o.frames, "With --headless: the number of frames to run")->check(CLI::NonNegativeNumber);
    app.add_option("--window", window, "Window size, WIDTHxHEIGHT");
    app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
    app.add_option("--renderer", renderer,
                   "What draws the window: auto (the GPU, or software where GL itself runs on the CPU), software or gl")
        ->check(CLI::IsMember(std::vector<std::string>{"auto", "software", "gl"}));
    app.add_option("--present-log", o.presentLogPath,
                   "Write the time of every presented frame and start-up step to this file (for the benchmarks)");
    app.add_flag("--mute", o.mute, "No sound");
    app.add_flag("--verbose", o.verbose, "Print every log line, not only warnings and errors (the log file has them all)");
    app.add_option("--record", o.recordPath, "Record the run's input to this file");
    app.add_option("--replay", o.replayPath, "Play the input recorded in this file");
    app.add_flag("--replay-keep-settings", o.replayKeepSettings,
                 "Play the replay on the data folder's settings.db (its coins, bullets and progress) instead of a fresh store");
    app.add_option("--screenshot", o.screenshotPath, "Write a PNG of the frame given by --at-frame");
    app.add_option("--at-frame", o.screenshotFrame, "Frame of the screenshot")->check(CLI::PositiveNumber);
    app.add_option("--now", o.now,
                   "Start the date and time at this ISO 8601 local date-time (2026-12-24T08:00:00); it advances from there");
    app.add_flag("--watch", o.watch, "Reload the level when its map, tileset, templates, animations or art are saved");
    CLI::Option* check = app.add_option("--check", o.checkLevel,
                                        "Check every level of the build list (or this one) headlessly and exit")
                             ->expected(0, 1);
    app.add_option("--render-level", o.renderLevelPath,
                   "Draw the whole level given by --scene into this PNG, with its objects and its replay's path");
    app.add_option("--scale", o.renderScale, "With --render-level: screen pixels per art pixel (1 to 8)")
        ->check(CLI::Range(1, 8));
    app.add_option("--replays", o.replaysDir, "Folder of the levels' replays (default: tests/replays by the content)");
    app.add_option("links", o.links, "Deep links (skipjack://...); a game already running with the data folder gets them");
    app.add_option("--send-link", o.sendLinks, "Send this deep link to the game running with the data folder, then end");
    app.add_option("--ads", o.ads,
                   "The advertising stand-in: off (every load fails at once), or settings such as fill=0.5,latency=0.2,"
                   "rewarded=5,interstitial=3")
        ->check([](const std::string& text) {
            // Only the error text matters here: the settings land in a throwaway object, and o.ads
            // keeps the string as typed.
            AdSettings probe;
            std::string error = ApplyAdOption(text, probe);
            return error.empty() ? std::string() : error + " (got \"" + Log::Escape(text, 60) + "\")";
        });
    app.add_flag("--analytics-fail", o.analyticsFail, "Make the analytics dependency check fail (analytics stays off)");
    try {
        // CLI11 throws for --help and --version too; app.exit prints the text that belongs to the
        // exception and returns its code.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end the run well; every option error ends it with 2.
        return app.exit(e) == 0 ? 0 : 2;
    }
    // The level name after --check is optional, so an empty checkLevel cannot tell a bare --check
    // from none at all. The option's count can.
    o.check = check->count() > 0;
    if (o.check && !o.renderLevelPath.empty()) {
        std::fprintf(stderr, "--check and --render-level: give one of them\n");
        return 2;
    }
    // Without --window the string stays empty and the size already in the options stands.
    if (!window.empty()) {
        auto size = ParseWindowSize(window);
        if (!size) {
            std::fprintf(stderr, "--window: expected WIDTHxHEIGHT such as 1280x720 (160x120 to 16384x16384), got \"%s\"\n",
                         Log::Escape(window, 40).c_str());
            return 2;
        }
        o.windowWidth = size->first;
        o.windowHeight = size->second;
    }
    // The IsMember check has limited the text to three names. Each name in that list must be one
    // ParseRendererChoice knows, because its result is dereferenced without a test.
    if (!renderer.empty()) o.renderer = *ParseRendererChoice(renderer);
    // Parsed only to reject a bad value early; the option itself stays text.
    if (!o.now.empty() && !LocalDateTime::Parse(o.now)) {
        std::fprintf(stderr, "--now: expected an ISO 8601 local date-time such as 2026-12-24T08:00:00, got \"%s\"\n",
                     o.now.c_str());
        return 2;
    }
    // Filled in after the parse, so a folder given with --data-dir wins and an empty one falls
    // back to the default.
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    return -1;
}

std::string DefaultDataDir() {
#ifdef __EMSCRIPTEN__
    // In a page: the folder web/storage.js keeps in the browser's storage. Under node: beside the working
    // folder, as with no home folder.
    if (EM_ASM_INT({ return typeof window !== 'undefined'; })) return "/data";
    return "skipjack-data";
#endif
    // A variable that is set but empty counts as unset; otherwise the folder would become
    // "/skipjack" at the root. With HOME=/home/user and no XDG_DATA_HOME the result is
    // /home/user/.local/share/skipjack.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/skipjack";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/skipjack";
    return "skipjack-data";
}

// Looks beside the executable, then one folder up: for /opt/game/bin/skipjack that is
// /opt/game/bin/content, then /opt/game/content. A folder counts only if it holds project.json;
// failing both, the path set at build time is used.
std::string DefaultContentDir(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The link leads to the real binary even when the game was started through a symlink. Where it
    // cannot be read, argv0 is resolved against the working folder.
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    for (fs::path p : {exe.parent_path() / "content", exe.parent_path().parent_path() / "content"})
        if (fs::exists(p / "project.json", ec)) return p.string();
    return SKIPJACK_SOURCE_CONTENT;
}

}  // namespace engine
