// Start-up cost of the sounds: the whole library must synthesise in well under 300 ms.
#include "engine/audio/AudioDescriptorFile.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>
#include "BuildPaths.h"

namespace {

// One benchmark times a fresh library loading everything under this folder, the other a single
// descriptor from it, so a slow total can be set beside the cost of one piece of music and one
// effect.
const std::string kAudio = SKIPJACK_SOURCE_CONTENT "/audio";

void BM_LoadWholeLibrary(benchmark::State& state) {
    engine::Log::SetConsole(false);
    double seconds = 0;
    for (auto _ : state) {
        engine::AudioLibrary library;
        library.Load(kAudio);
        benchmark::DoNotOptimize(library.Size());
        state.PauseTiming();
        // Reset in each iteration, so audio_s is the length of one library and not a sum over all
        // iterations. The walk over the names runs with the clock stopped.
        seconds = 0;
        for (const auto& name : library.Names()) seconds += library.Find(name)->LengthSeconds();
        // The library is destroyed at the end of the loop body, after this, so its destruction is
        // timed too.
        state.ResumeTiming();
    }
    state.counters["audio_s"] = seconds;
}
BENCHMARK(BM_LoadWholeLibrary)->Unit(benchmark::kMillisecond);

void BM_Descriptor(benchmark::State& state, const char* file, engine::AudioDescriptorKind kind) {
    for (auto _ : state) {
        auto result = engine::SynthesizeDescriptorFile(kAudio + "/" + file, "x", kind);
        benchmark::DoNotOptimize(result.clip.SampleCount());
    }
}
BENCHMARK_CAPTURE(BM_Descriptor, world1, "music/world1.json", engine::AudioDescriptorKind::Music)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Descriptor, coin, "sfx/coin.json", engine::AudioDescriptorKind::Effect)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
