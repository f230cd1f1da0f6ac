// skipjack: the game's program.
#include "engine/app/Application.h"
#include "engine/services/DeepLinkService.h"
#include "game/RegisterGame.h"
#include "game/authoring/AuthoringCommands.h"
#include "game/authoring/LevelHotReload.h"

#include <cstdio>

int main(int argc, char** argv) {
    engine::AppOptions options;
    if (int code = engine::ParseCommandLine(argc, argv, options); code >= 0) return code;
    std::string socket = options.dataDir + "/" + engine::DeepLinkService::SocketName;
    if (!options.sendLinks.empty()) {
        std::string error = engine::DeepLinkService::Send(socket, options.sendLinks);
        if (!error.empty()) {
            std::fprintf(stderr, "--send-link: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    // A link opened while the game already runs with this data folder goes to that game.
    if (!options.links.empty() && engine::DeepLinkService::Send(socket, options.links).empty()) return 0;
    if (options.contentDir.empty()) options.contentDir = engine::DefaultContentDir(argv[0]);
    if (options.check) return game::RunLevelCheckCommand(options);
    if (!options.renderLevelPath.empty()) return game::RunRenderLevelCommand(options);
    engine::Application app(options);
    app.setup = [](engine::Runtime& runtime) { game::RegisterGame(runtime); };
    game::LevelHotReload reload;
    if (options.watch) {
        app.onContentSaved = [&reload](engine::Runtime& runtime, const std::vector<std::string>& saved) {
            reload.OnContentSaved(runtime, saved);
        };
        app.drawOverlay = [&reload](engine::Renderer& renderer) { reload.DrawStatus(renderer); };
    }
    return app.Run();
}
