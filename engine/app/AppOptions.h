#pragma once
// What the command line asks of a run.
#include "engine/render/RendererChoice.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct AppOptions {
    std::string scene;        ///< first scene by name; empty: build index 0
    std::string dataDir;      ///< settings.db and the log go here
    std::string contentDir;   ///< the content folder
    uint64_t seed = 1;
    bool headless = false;
    int frames = -1;          ///< headless: frames to run (-1: until the replay ends or the game quits)
    int windowWidth = 1280, windowHeight = 720;
    bool fullscreen = false;
    RendererChoice renderer = RendererChoice::Auto;  ///< what draws the window
    std::string presentLogPath;  ///< a line per presented frame and start-up step (for the benchmarks)
    bool mute = false;
    bool verbose = false;     ///< every log line on standard error, not only warnings and errors
    std::string recordPath, replayPath;
    bool replayKeepSettings = false;  ///< a replay plays on settings.db, not on a fresh replay-settings.db
    std::string screenshotPath;
    int screenshotFrame = 1;
    std::string now;          ///< ISO 8601 local date-time the run starts at (empty: the wall clock)
    std::vector<std::string> links;  ///< deep links given on the command line
    std::string ads;          ///< the advertising stand-in's settings ("off", "fill=0,latency=0.2"); empty: the project's
    bool analyticsFail = false;  ///< the analytics dependency check reports a failure (to try that path)
    std::vector<std::string> sendLinks;  ///< --send-link: hand these to the running game and end

    // Level authoring.
    bool watch = false;            ///< reload the current scene when its content files are saved
    bool check = false;            ///< check levels headlessly instead of playing
    std::string checkLevel;        ///< with check: one level (scene name or map file name); empty: every level
    std::string renderLevelPath;   ///< draw the whole level given by --scene into this PNG instead of playing
    int renderScale = 1;           ///< screen pixels per art pixel of that picture
    std::string replaysDir;        ///< the levels' recorded runs (empty: tests/replays beside the content folder)
};

/// Parses argv. Returns -1 to go on, or an exit code (0 after --help/--version, 2 for bad options).
int ParseCommandLine(int argc, char** argv, AppOptions& options);
/// "1280x720" → (1280, 720); nothing for any other text or a size outside 160x120 to 16384x16384.
std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text);

/// $XDG_DATA_HOME/skipjack, else ~/.local/share/skipjack, else ./skipjack-data.
std::string DefaultDataDir();
/// The content folder next to the program, else the source tree's.
std::string DefaultContentDir(const char* argv0);

}  // namespace engine
