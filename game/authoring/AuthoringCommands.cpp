/*
 * Turns two command-line modes into work and an exit code. The check mode loads the project
 * settings, narrows the build list to the requested level if one is given, runs the checker on
 * each and adds up the problems; the picture mode fills one request and passes it on. Both set the
 * console log level first and take the recorded runs' folder from the same helper. Results go to
 * standard output, refusals and failures to standard error.
 */
#include "game/authoring/AuthoringCommands.h"

#include "engine/core/Log.h"
#include "engine/scene/Content.h"
#include "game/authoring/LevelCheck.h"
#include "game/authoring/LevelPicture.h"

#include <cstdio>
#include <filesystem>

namespace game {

std::string ReplaysFolder(const engine::AppOptions& options) {
    if (!options.replaysDir.empty()) return options.replaysDir;
    // The fallback is a sibling of the content folder: "game/content" gives "game/tests/replays".
    return (std::filesystem::path(options.contentDir).parent_path() / "tests" / "replays").string();
}

int RunLevelCheckCommand(const engine::AppOptions& options) {
    engine::Log::SetConsoleLevel(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Error);
    engine::ContentLibrary content(options.contentDir);
    if (auto project = content.LoadProject(); !project) {
        std::fprintf(stderr, "cannot read the project settings: %s\n", project.Error().c_str());
        return 1;
    }
    std::vector<engine::SceneEntry> levels = BuildListLevels(content.Project());
    // A level can be given by its name, its path or its bare file name, and each entry that
    // matches is kept; an empty option checks the whole list.
    if (!options.checkLevel.empty()) {
        std::vector<engine::SceneEntry> chosen;
        for (const engine::SceneEntry& e : levels)
            if (e.name == options.checkLevel || e.path == options.checkLevel ||
                std::filesystem::path(e.path).stem() == options.checkLevel)
                chosen.push_back(e);
        if (chosen.empty()) {
            std::string names;
            for (const engine::SceneEntry& e : levels) names += (names.empty() ? "\"" : ", \"") + e.name + "\"";
            std::fprintf(stderr, "--check: no level \"%s\" in the build list (levels: %s)\n",
                         engine::Log::Escape(options.checkLevel, 80).c_str(), names.c_str());
            return 2;
        }
        levels = chosen;
    }
    std::string replays = ReplaysFolder(options);
    // Summed over the levels, so one faulty level is enough for exit code 1 while the others are
    // still checked.
    size_t problems = 0;
    for (const engine::SceneEntry& level : levels) {
        LevelReport report = CheckLevel(options.contentDir, level, replays);
        for (const std::string& p : report.problems) std::printf("%s (%s): %s\n", level.path.c_str(), level.name.c_str(), p.c_str());
        problems += report.problems.size();
        engine::Log::Info("{}: the weakest character jumps {:.1f} units; the recorded run used {} s of the timer",
                          level.name, report.weakestReach, report.replaySecondsUsed);
    }
    std::printf("check: %zu level%s, %zu problem%s\n", levels.size(), levels.size() == 1 ? "" : "s", problems,
                problems == 1 ? "" : "s");
    return problems == 0 ? 0 : 1;
}

int RunRenderLevelCommand(const engine::AppOptions& options) {
    engine::Log::SetConsoleLevel(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Error);
    // A missing level name is a usage mistake and returns 2, as an unknown level does in the
    // check; a picture that cannot be made returns 1.
    if (options.scene.empty()) {
        std::fprintf(stderr, "--render-level: name the level with --scene (\"World 1-1\")\n");
        return 2;
    }
    LevelPictureRequest request{options.contentDir, options.scene, options.renderLevelPath, ReplaysFolder(options),
                                options.renderScale};
    auto picture = RenderLevelPicture(request);
    if (!picture) {
        std::fprintf(stderr, "--render-level: %s\n", picture.Error().c_str());
        return 1;
    }
    std::printf("%s: %dx%d pixels\n", options.renderLevelPath.c_str(), picture.Value().width, picture.Value().height);
    return 0;
}

}  // namespace game
