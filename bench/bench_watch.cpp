// What --watch costs a frame: the watcher's look at its queue when nothing was saved (one system call).
#include "engine/services/FileWatcher.h"

#include <benchmark/benchmark.h>
#include "BuildPaths.h"

namespace {

void BM_WatchedFrameWithNoSave(benchmark::State& state) {
    engine::FileWatcher watcher;
    if (!watcher.Start(SKIPJACK_SOURCE_CONTENT).Ok()) {
        state.SkipWithError("cannot watch the content folder");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(watcher.PollSettled());
}
BENCHMARK(BM_WatchedFrameWithNoSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
