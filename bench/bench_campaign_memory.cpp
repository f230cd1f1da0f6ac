// The whole campaign in one process: the main menu, the fifteen levels of the three worlds in turn (each
// loaded through the game's own scene loading and played by its recorded run), then the menu again.
// After each scene it prints the process's resident memory (now and at its peak), its own share of it (the
// anonymous pages, without the mapped code of the libraries: now and the largest seen), the heap in use, the
// sounds the mixer holds, and the frame times around the level's start: the frame that builds the scene
// (where its song starts) and the longest of the ten after.
//
//   bench_campaign_memory [--renderer offscreen|none] [--audio mixer|null] [--draw-every N] [--frames N]
//                         [--shots DIR]   (each scene's last frame as DIR/NN-scene.png, to look at)
// With SKIPJACK_BENCH_LOG set, the game's warnings and errors go to standard error.
//
// The mixer runs on SDL's dummy driver (no sound card needed), so songs are synthesised and kept as they
// are in a window; the offscreen renderer keeps its textures in the process, as a software renderer does.
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlMixerAudioDevice.h"
#include "engine/core/Allocator.h"
#include "engine/core/Log.h"
#include "engine/input/Replay.h"
#include "engine/render/AssetLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderers.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/InterfaceSystem.h"
#include "game/authoring/LevelSession.h"
#include "game/common/GameState.h"
#include "game/core/GameManager.h"

#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "BuildPaths.h"

namespace {

using Clock = std::chrono::steady_clock;

long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    size_t n = std::string(field).size();
    while (std::getline(status, line))
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':') return std::atol(line.c_str() + n + 1);
    return -1;
}

double HeapMb() {
    struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// The mixer's chunks: the sounds held ready to play (0 with the null device).
double SoundMb(engine::AudioDevice* device) {
    auto* mixer = dynamic_cast<engine::SdlMixerAudioDevice*>(device);
    return mixer ? double(mixer->ChunkBytes()) / (1024.0 * 1024.0) : 0.0;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Options {
    bool offscreen = true;
    bool mixer = true;
    int drawEvery = 4;
    int menuFrames = 300;
    std::string shots;  // a folder for each scene's last drawn frame
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value = i + 1 < argc ? argv[i + 1] : "";
        if (arg == "--renderer" && (value == "offscreen" || value == "none")) o.offscreen = value == "offscreen";
        else if (arg == "--audio" && (value == "mixer" || value == "null")) o.mixer = value == "mixer";
        else if (arg == "--draw-every" && std::atoi(value.c_str()) > 0) o.drawEvery = std::atoi(value.c_str());
        else if (arg == "--frames" && std::atoi(value.c_str()) > 0) o.menuFrames = std::atoi(value.c_str());
        else if (arg == "--shots" && !value.empty()) o.shots = value;
        else {
            fmt::print(stderr, "usage: {} [--renderer offscreen|none] [--audio mixer|null] [--draw-every N] "
                               "[--frames N (menu frames)] [--shots DIR]\n", argv[0]);
            return false;
        }
        ++i;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) return 2;
    engine::ReturnLargeBlocksToSystem();  // as the program does
    engine::Log::SetConsole(std::getenv("SKIPJACK_BENCH_LOG") != nullptr);
    const std::string content = SKIPJACK_SOURCE_CONTENT;
    const std::string replays = content + "/../tests/replays/";

    std::unique_ptr<engine::AudioDevice> audio;
    if (options.mixer) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = engine::SdlMixerAudioDevice::Open();
    } else {
        audio = std::make_unique<engine::NullAudioDevice>();
    }
    engine::AudioLibrary library;
    library.Load(content + "/audio");
    std::unique_ptr<engine::Renderer> renderer;
    if (options.offscreen) renderer = engine::CreateOffscreenRenderer(1280, 720);

    auto opened = game::LevelSession::Open(content, 1, renderer.get());
    if (!opened) {
        fmt::print(stderr, "{}\n", opened.Error());
        return 1;
    }
    game::LevelSession& session = *opened.Value();
    engine::Runtime& rt = session.GetRuntime();
    rt.audio = audio.get();
    rt.audioLibrary = &library;
    if (renderer)
        rt.onRender = [&rt] {
            engine::DrawInterface(rt.ActiveScene());
            engine::EndWorldFrame(rt);
        };

    std::vector<std::string> scenes = {"MainMenu"};
    for (int world = 1; world <= 3; ++world)
        for (int level = 1; level <= 5; ++level) scenes.push_back(fmt::format("World {}-{}", world, level));
    scenes.push_back("MainMenu");

    fmt::print("renderer {}, audio {}, a frame drawn every {}\n", options.offscreen ? "offscreen 1280x720" : "none",
               options.mixer ? "mixer (dummy driver)" : "null", options.drawEvery);
    fmt::print("{:<11} {:>7} {:>8} {:>8} {:>8} {:>9} {:>8} {:>9} {:>9} {:>10}  {}\n", "scene", "frames", "RSS MB",
               "peak MB", "own MB", "own peak", "heap MB", "sound MB", "build ms", "next10 ms", "finished");
    double worstHeap = 0, firstLevelHeap = -1;
    long peakOwn = 0;  // anonymous resident memory (the process's own, without mapped library code), per frame
    int shot = 0;
    for (const std::string& scene : scenes) {
        std::optional<engine::ReplayPlayer> replay;
        if (scene != "MainMenu") {
            auto loaded = engine::ReplayPlayer::Load(replays + "world" + scene.substr(6) + ".replay");
            if (!loaded) {
                fmt::print(stderr, "{}\n", loaded.Error());
                return 1;
            }
            replay = std::move(loaded).Value();
            rt.random.Seed(replay->Seed());
            rt.settings->DeleteAll();  // each run was recorded from a first start
        }
        rt.clock.timeScale = 1;  // as the game's own scene changes do: a level may end frozen
        std::shared_ptr<engine::SceneLoad> load = rt.LoadSceneAsync(scene);
        if (!load) return 1;
        double buildMs = 0;
        int frame = 0;
        auto step = [&](bool draw) {
            auto t0 = Clock::now();
            rt.Step(draw);
            audio->Advance(1.0 / 60.0);
            double ms = Ms(Clock::now() - t0);
            peakOwn = std::max(peakOwn, StatusKb("RssAnon"));
            return ms;
        };
        while (!load->isDone && frame < 10) buildMs = std::max(buildMs, step(false)), ++frame;
        if (load->failed) {
            fmt::print(stderr, "{}: {}\n", scene, load->error);
            return 1;
        }
        double nextMs = 0;
        for (int i = 0; i < 10; ++i) nextMs = std::max(nextMs, step(true));

        std::string finished = "-";
        int frames = 10;
        if (replay) {
            auto done = [] {
                return game::GameManager::Instance && game::GameManager::Instance->State() == game::GameState::Finish;
            };
            for (int f = 0; f < replay->FrameCount() && !done(); ++f, ++frames) {
                session.Input().BeginFrame();
                replay->ApplyFrame(f, session.Input());
                session.Input().ApplyGamepadToKeys();
                step(f % options.drawEvery == 0);
            }
            finished = done() ? "yes" : "no";
            session.Input().BeginFrame();
            // Play on while the tally runs, so its sounds are played and its screen drawn.
            for (int i = 0; i < 240; ++i, ++frames) step(i % options.drawEvery == 0);
        } else {
            for (int i = 0; i < options.menuFrames; ++i, ++frames) step(i % options.drawEvery == 0);
        }
        if (renderer && !options.shots.empty()) {
            rt.Step(true);
            std::string name = scene;
            std::replace(name.begin(), name.end(), ' ', '_');
            renderer->SaveScreenshot(fmt::format("{}/{:02}-{}.png", options.shots, shot++, name));
        }
        double heap = HeapMb();
        if (scene != "MainMenu" && firstLevelHeap < 0) firstLevelHeap = heap;
        worstHeap = std::max(worstHeap, heap);
        fmt::print("{:<11} {:>7} {:>8.1f} {:>8.1f} {:>8.1f} {:>9.1f} {:>8.1f} {:>9.1f} {:>9.1f} {:>10.1f}  {}\n", scene,
                   frames, StatusKb("VmRSS") / 1024.0, StatusKb("VmHWM") / 1024.0, StatusKb("RssAnon") / 1024.0,
                   peakOwn / 1024.0, heap, SoundMb(audio.get()), buildMs, nextMs, finished);
    }
    fmt::print("heap: first level {:.1f} MB, largest {:.1f} MB; own (anonymous) resident at most {:.1f} MB; "
               "peak resident {:.1f} MB\n", firstLevelHeap, worstHeap, peakOwn / 1024.0, StatusKb("VmHWM") / 1024.0);
    engine::AssetLibrary::Release(rt);
    return 0;
}
