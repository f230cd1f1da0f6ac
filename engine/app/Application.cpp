#include "engine/app/Application.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoredSettings.h"

#include <filesystem>

namespace engine {

Application::Application(AppOptions opts) : options(std::move(opts)) {}

Application::~Application() {
    runtime.reset();  // tears the scene down while the settings still exist
    if (settings) settings->Commit();
    Log::SetFile("");
}

bool Application::Prepare() {
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) Log::Warning("cannot create the data folder {}: {}", options.dataDir, ec.message());
    else Log::SetFile(options.dataDir + "/skipjack.log");

    settings = StoredSettings::Open(options.dataDir + "/settings.db");
    runtime = std::make_unique<Runtime>(options.contentDir);
    runtime->random.Seed(options.seed);
    runtime->settings = settings.get();

    std::string error;
    if (!runtime->content.LoadProject(error)) {
        Log::Error("cannot read the project settings: {}", error);
        return false;
    }
    if (setup) setup(*runtime);

    std::string scene = options.scene;
    if (scene.empty()) {
        const auto& scenes = runtime->content.Project().scenes;
        if (scenes.empty()) {
            Log::Error("project.json lists no scenes");
            return false;
        }
        scene = scenes.front().name;
    }
    if (!runtime->LoadSceneNow(scene, error)) {
        Log::Error("cannot load scene \"{}\": {}", Log::Escape(scene), error);
        return false;
    }
    return true;
}

int Application::Run() {
    if (!Prepare()) return 1;
    return options.headless ? RunHeadless() : RunWindow();
}

int Application::RunHeadless() {
    int frames = options.frames >= 0 ? options.frames : 600;
    runtime->Run(frames);
    return 0;
}

int Application::RunWindow() {
    Log::Error("window mode is not available in this build; use --headless");
    return 1;
}

}  // namespace engine
