// A drawn frame of World 1-1 (world and interface) on the offscreen software renderer, at three window
// sizes: what one frame costs to draw with the world in art pixels scaled up.
#include "engine/core/Log.h"
#include "engine/render/AssetLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderers.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/InterfaceSystem.h"
#include "game/RegisterGame.h"

#include <benchmark/benchmark.h>
#include "BuildPaths.h"

namespace {

void BM_World1_1DrawnFrame(benchmark::State& state) {
    engine::Log::SetConsole(false);
    auto settings = engine::StoredSettings::InMemory();
    {
        engine::Runtime rt{SKIPJACK_SOURCE_CONTENT};
        rt.settings = settings.get();
        (void)rt.content.LoadProject();  // a missing project shows as the load's failure
        game::RegisterGame(rt);
        auto renderer = engine::CreateOffscreenRenderer(int(state.range(0)), int(state.range(1)));
        engine::UseRenderer(rt, renderer.get());
        rt.onRender = [&rt] {
            engine::DrawInterface(rt.ActiveScene());
            engine::EndWorldFrame(rt);
        };
        if (auto loaded = rt.LoadSceneNow("World 1-1"); !loaded) state.SkipWithError(loaded.Error().c_str());
        for (int i = 0; i < 240; ++i) rt.Step(false);  // past the loading card
        for (auto _ : state) rt.Step(true);
        engine::AssetLibrary::Release(rt);
    }
}
BENCHMARK(BM_World1_1DrawnFrame)->Args({1280, 720})->Args({1000, 600})->Args({2400, 1080})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
