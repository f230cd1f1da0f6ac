// skipjack: the game's program.
#include "engine/app/Application.h"
#include "engine/core/Allocator.h"
#include "engine/services/DeepLinkService.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/StoredSettings.h"
#include "game/RegisterGame.h"
#include "game/authoring/AuthoringCommands.h"
#include "game/authoring/LevelHotReload.h"

#include <cstdio>
#include <limits>
#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
engine::Application* running = nullptr;
}

// For the page and its browser test: the x of the first active object with `tag` in the running scene
// (NaN when there is none).
extern "C" EMSCRIPTEN_KEEPALIVE double skipjack_tagged_x(const char* tag) {
    if (!running || !tag) return std::numeric_limits<double>::quiet_NaN();
    engine::SceneObject* o = running->GetRuntime().ActiveScene().FindWithTag(tag);
    return o ? o->GetTransform().Position().x : std::numeric_limits<double>::quiet_NaN();
}

// A stored whole number, read and written as the game does (written back at the end of the next frame).
extern "C" EMSCRIPTEN_KEEPALIVE int skipjack_stored_int(const char* key, int fallback) {
    engine::StoredSettings* settings = running ? running->GetRuntime().settings : nullptr;
    return settings && key ? settings->GetInt(key, fallback) : fallback;
}
extern "C" EMSCRIPTEN_KEEPALIVE void skipjack_store_int(const char* key, int value) {
    if (engine::StoredSettings* settings = running ? running->GetRuntime().settings : nullptr; settings && key)
        settings->SetInt(key, value);
}
#endif

int main(int argc, char** argv) {
    engine::ReturnLargeBlocksToSystem();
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
    // On the heap: in a page, Run hands the frame loop to the browser and main's stack is gone while the
    // game plays on.
    auto app = std::make_unique<engine::Application>(options);
    app->setup = [](engine::Runtime& runtime) { game::RegisterGame(runtime); };
    auto reload = std::make_unique<game::LevelHotReload>();
    if (options.watch) {
        app->onContentSaved = [r = reload.get()](engine::Runtime& runtime, const std::vector<std::string>& saved) {
            r->OnContentSaved(runtime, saved);
        };
        app->drawOverlay = [r = reload.get()](engine::Renderer& renderer) { r->DrawStatus(renderer); };
    }
#ifdef __EMSCRIPTEN__
    running = app.get();
#endif
    return app->Run();
}
