// Scene core costs: loading a scene of 1,000 objects from JSON, and frames of a scene of idle components.
#include "engine/core/Log.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoredSettings.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

// A light component with one field each of float, int and vector type, so loading passes through
// several field conversions while a frame costs little more than the call to Update.
class Spinner : public engine::Component {
public:
    float speed = 1;
    int points = 10;
    engine::Vector2 offset;
    void Update() override { angle += speed * Time().deltaTime; }
    void Describe(engine::Describer& d) override { d.Field("speed", speed).Field("points", points).Field("offset", offset); }
    // Left out of Describe, so it is running state that a scene file does not set.
    float angle = 0;
};

// Each entry has one Spinner and one bare child, so a count of 1000 gives 2000 objects and 1000
// components. Values vary with the index: entry 9 stands at (4.5, 2) with 9 points.
nlohmann::json SceneOf(int count) {
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        objects.push_back({{"name", "Object" + std::to_string(i)},
                           {"position", {i * 0.5, (i % 7) * 1.0}},
                           {"components", {{{"type", "Spinner"}, {"speed", 2.5}, {"points", i}, {"offset", {1, 2}}}}},
                           {"children", {{{"name", "Child"}, {"position", {0, 1}}}}}});
    return {{"objects", objects}};
}

void BM_LoadSceneOf1000Objects(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::Runtime rt;
    rt.registry.Register<Spinner>("Spinner");
    // The text is made once, outside the loop, so the timing holds parsing and loading but not the
    // building of the document.
    std::string text = SceneOf(1000).dump();
    for (auto _ : state) {
        auto doc = nlohmann::json::parse(text);
        if (auto loaded = rt.LoadSceneFromDocument(doc, "bench.json", "Bench"); !loaded)
            state.SkipWithError(loaded.Error().c_str());
    }
    state.SetItemsProcessed(state.iterations() * 2000);  // objects, children included
}
BENCHMARK(BM_LoadSceneOf1000Objects)->Unit(benchmark::kMillisecond);

void BM_FrameOf1000Components(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::Runtime rt;
    rt.registry.Register<Spinner>("Spinner");
    if (auto loaded = rt.LoadSceneFromDocument(SceneOf(1000), "bench.json", "Bench"); !loaded)
        state.SkipWithError(loaded.Error().c_str());
    // One untimed step first, so that work done only in the scene's first frame stays out of the
    // measurement.
    rt.Step();
    for (auto _ : state) rt.Step();
}
BENCHMARK(BM_FrameOf1000Components)->Unit(benchmark::kMicrosecond);

void BM_SettingWriteCommittedAtFrameEnd(benchmark::State& state) {
    engine::Log::SetConsole(false);
    std::string path = "/tmp/skipjack-bench-frame/settings.db";
    std::remove(path.c_str());
    // The runtime gets only a plain pointer to this store. Declared before the runtime, the store
    // is destroyed after it.
    auto settings = engine::StoredSettings::Open(path);
    engine::Runtime rt;
    rt.settings = settings.get();
    int i = 0;
    for (auto _ : state) {
        // A new value every time, so each step has a real change to write.
        settings->SetInt("Coins", ++i);
        rt.Step();
    }
}
BENCHMARK(BM_SettingWriteCommittedAtFrameEnd)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
