#include "engine/app/Application.h"

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/input/Replay.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoredSettings.h"

#include <filesystem>

namespace engine {

Application::Application(AppOptions opts) : options(std::move(opts)) {}

Application::~Application() {
    if (input) ReplayRecorder::Detach(*input);
    runtime.reset();  // tears the scene down while the settings still exist
    if (settings) settings->Commit();
    Log::SetFile("");
}

bool Application::Prepare() {
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) Log::Warning("cannot create the data folder {}: {}", options.dataDir, ec.message());
    else Log::SetFile(options.dataDir + "/skipjack.log");

    std::string error;
    if (!options.replayPath.empty()) {
        auto loaded = ReplayPlayer::Load(options.replayPath, error);
        if (!loaded) {
            Log::Error("cannot play the replay: {}", error);
            return false;
        }
        replay = std::make_unique<ReplayPlayer>(std::move(*loaded));
        // A replay reproduces its own run: its seed and first scene.
        if (!options.scene.empty() && options.scene != replay->Scene())
            Log::Warning("the replay was recorded in scene \"{}\"; --scene \"{}\" is ignored", replay->Scene(),
                         Log::Escape(options.scene));
        options.scene = replay->Scene();
        options.seed = replay->Seed();
    }

    settings = StoredSettings::Open(options.dataDir + "/settings.db");
    input = std::make_unique<InputState>();
    runtime = std::make_unique<Runtime>(options.contentDir);
    runtime->random.Seed(options.seed);
    runtime->settings = settings.get();
    runtime->input = input.get();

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
    if (!options.recordPath.empty()) {
        if (!IsValidReplaySceneName(scene)) {
            Log::Error("cannot record in scene \"{}\": its name cannot be stored in a replay", Log::Escape(scene));
            return false;
        }
        recorder = std::make_unique<ReplayRecorder>(options.seed, scene);
        recorder->Attach(*input);
    }
    return true;
}

void Application::Frame() {
    input->BeginFrame();
    if (replay) replay->ApplyFrame(frameIndex, *input);
    input->ApplyGamepadToKeys();
    runtime->Step();
    if (recorder) recorder->EndFrame();
    ++frameIndex;
}

bool Application::Finish() {
    if (!recorder) return true;
    std::string error;
    if (!recorder->Save(options.recordPath, error)) {
        Log::Error("cannot save the recording: {}", error);
        return false;
    }
    Log::Info("Recorded {} frames to {}", recorder->FrameCount(), options.recordPath);
    return true;
}

int Application::Run() {
    if (!Prepare()) return 1;
    return options.headless ? RunHeadless() : RunWindow();
}

int Application::RunHeadless() {
    int frames = options.frames >= 0 ? options.frames : (replay ? replay->FrameCount() : 600);
    for (int i = 0; i < frames && !runtime->QuitRequested(); ++i) Frame();
    return Finish() ? 0 : 1;
}

int Application::RunWindow() {
    Log::Error("window mode is not available in this build; use --headless");
    return 1;
}

}  // namespace engine
