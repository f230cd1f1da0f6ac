// World 1-1 as a whole: loading it, simulating its recorded run (and those of World 1-2, of the boss level
// World 1-5 and of World 2's five levels) headlessly, and the same level crowded with 1,000 extra boxes
// moving through Controller2D.
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/input/Replay.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoredSettings.h"
#include "game/RegisterGame.h"
#include "game/player/Controller2D.h"

#include <benchmark/benchmark.h>
#include "BuildPaths.h"

namespace {

// The replay benchmarks share ReplayFrames and differ in the file they pass, which itself names
// the scene to load and the random seed. The load and crowd benchmarks work on World 1-1 directly
// and read no replay.
const std::string Replays = SKIPJACK_SOURCE_CONTENT "/../tests/replays/";

// The runtime holds plain pointers to the settings and the input, so both are declared before it:
// members are destroyed in reverse order, and the runtime goes first.
struct Level {
    std::unique_ptr<engine::StoredSettings> settings = engine::StoredSettings::InMemory();
    engine::InputState input;
    engine::Runtime rt{SKIPJACK_SOURCE_CONTENT};
    Level() {
        engine::Log::SetConsole(false);
        rt.settings = settings.get();
        rt.input = &input;
        (void)rt.content.LoadProject();  // a missing project shows as the load's failure
        game::RegisterGame(rt);
    }
    engine::Result<void> Load(const std::string& scene = "World 1-1") { return rt.LoadSceneNow(scene); }
};

void BM_LoadWorld1_1(benchmark::State& state) {
    Level level;
    // One runtime loads the level again and again, so whatever it keeps between loads is already
    // there after the first iteration.
    for (auto _ : state) {
        if (auto loaded = level.Load(); !loaded) state.SkipWithError(loaded.Error().c_str());
    }
}
BENCHMARK(BM_LoadWorld1_1)->Unit(benchmark::kMillisecond);

// Plays a whole recording per iteration, each time in a newly built Level, because a played level
// can't be played again from its start. Building, loading and teardown happen with the clock
// stopped, so the result is the cost of the frames alone.
void ReplayFrames(benchmark::State& state, const std::string& file) {
    auto replay = engine::ReplayPlayer::Load(Replays + file);
    if (!replay) {
        state.SkipWithError(replay.Error().c_str());
        return;
    }
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<Level>();
        // Seeded before the load, so random numbers drawn while the scene is built also come from
        // the recorded seed.
        level->rt.random.Seed(replay->Seed());
        if (auto loaded = level->Load(replay->Scene()); !loaded) state.SkipWithError(loaded.Error().c_str());
        state.ResumeTiming();
        for (int f = 0; f < replay->FrameCount(); ++f) {
            // The order matters: the input begins its frame, then receives the recorded state, and
            // the step reads it.
            level->input.BeginFrame();
            replay->ApplyFrame(f, level->input);
            level->rt.Step();
        }
        frames += replay->FrameCount();
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
    }
    // kIsRate divides the total by the elapsed time: three iterations of 1,000 frames in 2 seconds
    // give 1,500.
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
void BM_World1_1ReplayFrames(benchmark::State& state) { ReplayFrames(state, "world1-1.replay"); }
void BM_World1_2ReplayFrames(benchmark::State& state) { ReplayFrames(state, "world1-2.replay"); }
BENCHMARK(BM_World1_1ReplayFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_World1_2ReplayFrames)->Unit(benchmark::kMillisecond);
// The first boss's arena: the fight from the gate to the boss's death.
void BM_World1_5ReplayFrames(benchmark::State& state) { ReplayFrames(state, "world1-5.replay"); }
BENCHMARK(BM_World1_5ReplayFrames)->Unit(benchmark::kMillisecond);
// World 2, the caverns: lava layers, bobbing fish and fireballs, jets, path shots, and the thrower's stones.
void BM_World2ReplayFrames(benchmark::State& state) {
    ReplayFrames(state, "world2-" + std::to_string(state.range(0)) + ".replay");
}
BENCHMARK(BM_World2ReplayFrames)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

/// A box that walks back and forth under gravity through its Controller2D.
class Walker : public engine::Component {
public:
    void Start() override { controller = GetComponent<game::Controller2D>(); }
    void Update() override {
        // Gravity adds up over frames: at 60 frames per second each adds 0.5 units per second
        // downwards, while the walk covers 0.05 units a frame.
        velocity.y -= 30 * Time().deltaTime;
        velocity.x = direction * 3;
        controller->Move(engine::Vector3(velocity.x, velocity.y, 0) * Time().deltaTime, false);
        // Without this reset a box standing on the ground would gather fall speed for as long as
        // it stands, then plunge at the first edge.
        if (controller->collisions.below || controller->collisions.above) velocity.y = 0;
        // The new direction takes effect in the next Update, since velocity.x was set before the
        // move.
        if (controller->collisions.left || controller->collisions.right) direction = -direction;
    }
    game::Controller2D* controller = nullptr;
    engine::Vector2 velocity;
    float direction = 1;
};

void BM_World1_1With1000Movers(benchmark::State& state) {
    Level level;
    if (auto loaded = level.Load(); !loaded) {
        state.SkipWithError(loaded.Error().c_str());
        return;
    }
    engine::Scene& scene = level.rt.ActiveScene();
    for (int i = 0; i < 1000; ++i) {
        auto* o = scene.CreateObject("Mover", nullptr, true);
        o->layer = engine::LayerMask::NameToLayer(level.rt, "Enemies");
        // Rows of 190 boxes, one unit apart and two units between rows; the integer division picks
        // the row. Box 999 is in row 5 at column 49, so it starts at (51, 16).
        o->GetTransform().SetPosition({2.0f + (i % 190), 6.0f + (i / 190) * 2.0f, 0});
        o->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 0.8f};
        auto* c = o->AddComponent<game::Controller2D>();
        // The movers' own layer is not in the mask, so their controllers collide with the level
        // and not with each other.
        c->collisionMask = engine::LayerMask::GetMask(level.rt, {"Ground", "Platform"});
        auto* w = o->AddComponent<Walker>();
        w->direction = (i % 2) ? 1.0f : -1.0f;
        // Awaken comes after the collider, mask and direction are set, so the components wake up
        // fully configured.
        scene.Awaken(*o);
    }
    level.rt.Run(10);
    for (auto _ : state) level.rt.Step();
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                             benchmark::Counter::kIsRate);
}
BENCHMARK(BM_World1_1With1000Movers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
