#include "engine/app/Application.h"

#include "engine/core/Log.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlMixerAudioDevice.h"
#include "engine/input/InputState.h"
#include "engine/input/sdl/SdlInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderers.h"
#include "engine/app/AdOverlay.h"
#include "engine/app/AdSettingsReader.h"
#include "engine/app/PresentLog.h"
#include "engine/app/PressWait.h"
#include "engine/services/AdService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/DeepLinkService.h"
#include "engine/services/Device.h"
#include "engine/services/FileWatcher.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/input/Replay.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoredSettings.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace engine {

Application::Application(AppOptions opts) : options(std::move(opts)) {}

Application::~Application() {
    if (input) ReplayRecorder::Detach(*input);
    runtime.reset();  // tears the scene down while the settings still exist
    if (settings) settings->Commit();
    Log::SetFile("");
}

bool Application::Prepare() {
    Log::SetConsoleLevel(options.verbose ? LogLevel::Info : LogLevel::Warning);
    if (!options.presentLogPath.empty()) {
        presentLog = std::make_unique<PresentLog>();
        if (!presentLog->Open(options.presentLogPath)) return false;
        presentLog->Mark("prepare");
    }
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) Log::Warning("cannot create the data folder {}: {}", options.dataDir, ec.message());
    else Log::SetFile(options.dataDir + "/skipjack.log");

    if (!options.screenshotPath.empty()) {
        // Found out now, not after the frames before the shot have run.
        std::filesystem::path folder = std::filesystem::path(options.screenshotPath).parent_path();
        if (folder.empty()) folder = ".";
        if (!std::filesystem::is_directory(folder, ec)) {
            Log::Error("cannot write the screenshot {}: the folder {} does not exist", options.screenshotPath,
                       folder.string());
            return false;
        }
    }

    if (!options.replayPath.empty()) {
        auto loaded = ReplayPlayer::Load(options.replayPath);
        if (!loaded) {
            Log::Error("cannot play the replay: {}", loaded.Error());
            return false;
        }
        replay = std::make_unique<ReplayPlayer>(std::move(loaded).Value());
        // A replay reproduces its own run: its seed and first scene.
        if (!options.scene.empty() && options.scene != replay->Scene())
            Log::Warning("the replay was recorded in scene \"{}\"; --scene \"{}\" is ignored", replay->Scene(),
                         Log::Escape(options.scene));
        options.scene = replay->Scene();
        options.seed = replay->Seed();
    }

    if (replay && !options.replayKeepSettings) {
        // A replay plays on a store of its own, emptied first: what the folder's settings.db holds (coins,
        // bullets, open levels) would change the run, and the run must not change the player's progress.
        settings = StoredSettings::Open(options.dataDir + "/" + ReplaySettingsFile);
        settings->DeleteAll();
        settings->Commit();
    } else {
        settings = StoredSettings::Open(options.dataDir + "/settings.db");
    }
    if (presentLog) presentLog->Mark("settings");
#ifdef __EMSCRIPTEN__
    // The page keeps the data folder in the browser's storage: written back after each commit (web/storage.js;
    // the node program has no such hook).
    settings->onCommitted = [] { EM_ASM(if (Module['skipjackSyncData']) Module['skipjackSyncData'](););  };
#endif
    input = std::make_unique<InputState>();
    runtime = std::make_unique<Runtime>(options.contentDir);
    runtime->random.Seed(options.seed);
    if (auto now = LocalDateTime::Parse(options.now)) runtime->dateTime.PinTo(*now);
    runtime->settings = settings.get();
    runtime->input = input.get();

    if (!options.headless) {
        WindowOptions window;
        window.width = options.windowWidth;
        window.height = options.windowHeight;
        window.fullscreen = options.fullscreen;
        window.renderer = options.renderer;
        auto windowRenderer = CreateSdlWindowRenderer(window);
        if (!windowRenderer) {
            Log::Error("cannot open a window (is there a display?); --headless runs without one");
            return false;
        }
        renderer = std::move(windowRenderer);
        if (presentLog) presentLog->Mark("renderer");
        sdlInput = std::make_unique<SdlInput>();
        Vector2 size = renderer->ScreenSize();
        sdlInput->SetWindowSize(static_cast<int>(size.x), static_cast<int>(size.y));
        if (presentLog) presentLog->Mark("window");
    } else if (!options.screenshotPath.empty()) {
        // A screenshot of a headless run is drawn offscreen: no display needed.
        renderer = CreateOffscreenRenderer(options.windowWidth, options.windowHeight);
    }
    runtime->renderer = renderer.get();
    if (renderer) {
        runtime->onBeginDraw = [this] { BeginDraw(); };
        runtime->onRender = [this] { EndDraw(); };
        if (!options.headless) runtime->drawFrame = [this] { DrawChanged(); };
    }

    audio = (options.headless || options.mute) ? std::unique_ptr<AudioDevice>(std::make_unique<NullAudioDevice>())
                                               : SdlMixerAudioDevice::Open();
    if (!audio) audio = std::make_unique<NullAudioDevice>();
    runtime->audio = audio.get();
    audioLibrary = std::make_unique<AudioLibrary>();
    audioLibrary->Load(runtime->content.Root() + "/audio");
    runtime->audioLibrary = audioLibrary.get();
    device = std::make_unique<Device>();
    if (sdlInput) device->vibrate = [this] { sdlInput->Rumble(0.6f, 300); };
    runtime->device = device.get();
    if (presentLog) presentLog->Mark("audio");

    if (auto project = runtime->content.LoadProject(); !project) {
        Log::Error("cannot read the project settings: {}", project.Error());
        return false;
    }
    StartServices();
    if (setup) setup(*runtime);
    if (presentLog) presentLog->Mark("setup");

    std::string scene = options.scene;
    if (scene.empty()) {
        const auto& scenes = runtime->content.Project().scenes;
        if (scenes.empty()) {
            Log::Error("project.json lists no scenes");
            return false;
        }
        scene = scenes.front().name;
    }
    if (auto loaded = runtime->LoadSceneNow(scene); !loaded) {
        Log::Error("cannot load scene \"{}\": {}", Log::Escape(scene), loaded.Error());
        return false;
    }
    if (presentLog) presentLog->Mark("scene");
    if (options.watch) {
        watcher = std::make_unique<FileWatcher>();
        if (auto started = watcher->Start(runtime->content.Root()); !started) {
            Log::Warning("--watch: {}; the level will not reload", started.Error());
            watcher.reset();
        } else {
            Log::Info("Watching {} for saved content", runtime->content.Root());
        }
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

void Application::Frame(bool draw) {
    if (watcher && onContentSaved) {
        if (auto saved = watcher->PollSettled(); !saved.empty()) onContentSaved(*runtime, saved);
    }
    input->BeginFrame();
    if (sdlInput) sdlInput->PollEvents(*input);
    if (input->AnyKeyDown()) ++keyPressesSincePresent;
    if (replay) replay->ApplyFrame(frameIndex, *input);
    input->ApplyGamepadToKeys();
    runtime->focusLost = sdlInput && sdlInput->TakeFocusLost();
    // Leaving the window may be the last the program sees (a phone kills apps in the background).
    if (runtime->focusLost && settings) settings->Commit();
    if (ads) {
        // An advertisement on screen takes this frame's input (also the press that closes it).
        bool covered = ads->Covers();
        Vector2 screen = renderer ? renderer->ScreenSize()
                                  : Vector2{static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)};
        adOverlay->Update(*ads, *input, screen, Clock::FixedStep);
        runtime->input = (covered || ads->Covers()) ? withheldInput.get() : input.get();
    }
    bool shot = !options.screenshotPath.empty() && frameIndex + 1 == options.screenshotFrame;
    runtime->Step(draw || shot);
    if (shot && renderer) {
        if (renderer->SaveScreenshot(options.screenshotPath)) Log::Info("Saved a screenshot to {}", options.screenshotPath);
        else screenshotFailed = true;
    }
    if (recorder) recorder->EndFrame();
    ++frameIndex;
}

void Application::BeginDraw() { BeginWorldFrame(*runtime); }

void Application::EndDraw() {
    DrawInterface(runtime->ActiveScene());
    if (drawOverlay && renderer) drawOverlay(*renderer);
    if (ads) adOverlay->Draw(*ads, *renderer);
    EndWorldFrame(*runtime);
}

void Application::StartServices() {
    AdSettings adSettings = ReadAdSettings(runtime->content.Project().Raw());
    // A replay reproduces its run; advertisements arriving on another thread's time would not.
    if (replay && options.ads.empty()) adSettings.enabled = false;
    if (!options.ads.empty()) ApplyAdOption(options.ads, adSettings);  // checked by the command line
    ads = &runtime->Ctx().Emplace<AdService>(adSettings, options.seed);
    adOverlay = std::make_unique<AdOverlay>();
    withheldInput = std::make_unique<InputState>();
    if (sdlInput) sdlInput->onAppState = [this](bool foreground) { ads->SetAppForeground(foreground); };

    Runtime* run = runtime.get();
    auto& analytics = runtime->Ctx().Emplace<AnalyticsService>(options.dataDir + "/analytics.jsonl",
                                                               [run] { return run->dateTime.Now(); });
    if (options.analyticsFail) analytics.SimulateDependencyStatus(DependencyStatus::UnavailableOther);

    auto& links = runtime->Ctx().Emplace<DeepLinkService>();
    for (const auto& url : options.links) links.Deliver(url);
    if (!replay) {
        std::string error = links.Listen(options.dataDir + "/" + DeepLinkService::SocketName);
        if (!error.empty()) Log::Info("Deep links sent while the game runs are not received: {}", error);
    }
}

bool Application::Finish() {
    bool ok = !screenshotFailed;  // the renderer said why
    if (!recorder) return ok;
    if (auto saved = recorder->Save(options.recordPath); !saved) {
        Log::Error("cannot save the recording: {}", saved.Error());
        return false;
    }
    Log::Info("Recorded {} frames to {}", recorder->FrameCount(), options.recordPath);
    return ok;
}

int Application::Run() {
    if (!Prepare()) return 1;
    return options.headless ? RunHeadless() : RunWindow();
}

int Application::RunHeadless() {
    int frames = options.frames >= 0 ? options.frames : (replay ? replay->FrameCount() : watcher ? -1 : 600);
    if (!options.screenshotPath.empty() && frames >= 0) frames = std::max(frames, options.screenshotFrame);
    // Headless frames draw nothing, except the one a screenshot asks for. A watched run keeps to the wall
    // clock (saves arrive in real time) and, without --frames, runs until it is stopped.
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; (frames < 0 || i < frames) && !runtime->QuitRequested(); ++i) {
        if (watcher) std::this_thread::sleep_until(start + std::chrono::microseconds(static_cast<int64_t>(i) * 1000000 / 60));
        Frame(false);
    }
    return Finish() ? 0 : 1;
}

int Application::RunWindow() {
    frequency = SDL_GetPerformanceFrequency();
    lastPass = SDL_GetPerformanceCounter();
    owed = Clock::FixedStep;
#ifdef __EMSCRIPTEN__
    // The browser draws between callbacks: one pass per animation frame, never a loop of our own (it would
    // freeze the page). main never returns (the page lives on), so the settings are committed at each
    // frame's end, not at exit.
    emscripten_set_main_loop_arg(
        [](void* self) {
            auto* app = static_cast<Application*>(self);
            bool more = app->RunFrame();
            if (app->frameIndex > 0 && !app->firstFrameShown) {  // the page takes its loading screen away
                app->firstFrameShown = true;
                EM_ASM(if (Module['onFirstFrame']) Module['onFirstFrame'](););
            }
            if (!more) {
                emscripten_cancel_main_loop();
                app->Finish();
                app->settings->Commit();
            }
        },
        this, 0, true);
    return 0;
#else
    while (RunFrame()) SleepToNextFrame();
    return Finish() ? 0 : 1;
#endif
}

bool Application::RunFrame() {
    if (runtime->QuitRequested() || sdlInput->QuitRequested()) return false;
    // As many fixed frames as the wall clock asks for (at most a few, so a stall does not snowball),
    // drawing only the last of them. Input is read at the start of each, after the wait.
    const double step = Clock::FixedStep;
    Uint64 now = SDL_GetPerformanceCounter();
    double elapsed = static_cast<double>(now - lastPass) / static_cast<double>(frequency);
    lastPass = now;
    if (presentLog) passStart = PresentLog::Now();
    audio->Advance(elapsed);
    owed = std::min(owed + elapsed, step * 5);
    int due = static_cast<int>(owed / step);
    // A press that cut the wait short is answered now: this frame runs up to one step early and the next
    // wait is longer by as much, so the game never runs more than a frame ahead of the clock.
    if (due == 0 && pressWoke && owed >= 0) due = 1;
    pressWoke = false;
    owed -= due * step;
    for (int i = 0; i < due; ++i) {
        Frame(i == due - 1);
        if (options.frames >= 0 && frameIndex >= options.frames) return false;
        if (replay && frameIndex >= replay->FrameCount()) return false;
    }
    return true;
}

void Application::SleepToNextFrame() {
    // One wait to the next frame's deadline (none when vsync already waited in the present), ended early
    // by a press.
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastPass) / static_cast<double>(frequency);
    double wait = Clock::FixedStep - owed - spent;
    if (wait <= 0) return;
    if (owed >= 0) pressWoke = WaitForPress(wait);
    else std::this_thread::sleep_for(std::chrono::duration<double>(wait));  // already a frame ahead
}

void Application::DrawChanged() {
    // A screen that shows what the last presented frame showed (pause, a finished tally, a still menu) is
    // neither drawn nor presented again; it is probed first only while the screen stands still, so a
    // moving scene pays no probe. Screenshot frames and one frame a second are drawn regardless (the
    // window may have been uncovered).
    bool shot = !options.screenshotPath.empty() && frameIndex + 1 == options.screenshotFrame;
    Uint64 now = SDL_GetPerformanceCounter();
    bool refresh = frequency == 0 || now - lastPresent > frequency;
    if (screenStill && !shot && !refresh) {
        renderer->BeginProbe();
        runtime->DrawFrame();
        if (renderer->EndProbe() == presented) {
            ++skippedFrames;
            return;
        }
    }
    runtime->DrawFrame();
    if (presentLog) {
        presentLog->Present(keyPressesSincePresent, (PresentLog::Now() - passStart) / 1000);
        keyPressesSincePresent = 0;
    }
    screenStill = renderer->Fingerprint() == presented;
    presented = renderer->Fingerprint();
    lastPresent = now;
}

}  // namespace engine
