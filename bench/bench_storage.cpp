// Stored settings costs on a real file: a write committed at the end of a frame, a frame with nothing to
// commit, and a read.
#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A fresh store in its own temporary folder, removed afterwards.
struct BenchStore {
    std::string folder;
    std::unique_ptr<engine::StoredSettings> settings;

    BenchStore() {
        engine::Log::SetConsole(false);
        char pattern[] = "/tmp/skipjack-bench-settings-XXXXXX";
        folder = mkdtemp(pattern);
        settings = engine::StoredSettings::Open(folder + "/settings.db");
        for (int i = 0; i < 100; ++i) settings->SetInt("key" + std::to_string(i), i);
        settings->Commit();
    }
    ~BenchStore() {
        settings.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

void BM_SetIntThenCommit(benchmark::State& state) {
    BenchStore store;
    int32_t value = 0;
    for (auto _ : state) {
        store.settings->SetInt("coins", ++value);
        store.settings->Commit();
    }
}
BENCHMARK(BM_SetIntThenCommit);

void BM_CommitNothingPending(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) store.settings->Commit();
}
BENCHMARK(BM_CommitNothingPending);

void BM_GetInt(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) benchmark::DoNotOptimize(store.settings->GetInt("key57", -1));
}
BENCHMARK(BM_GetInt);

}  // namespace

BENCHMARK_MAIN();
