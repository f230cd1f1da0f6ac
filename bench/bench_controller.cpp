// One Controller2D.Move against the Box2D ray casts it makes, cast straight at b2World::RayCast, in a world
// of ground boxes and floating platforms. Budget: a move costs at most 1.3 times its raw rays, and
// allocates nothing.
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/player/Controller2D.h"
#include "game/player/RayObserver.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::Vector2;
using engine::Vector3;

struct Ray {
    b2Vec2 p1, p2;
};

// Remembers the rays of the moves it watches.
struct RayRecorder : game::RayObserver {
    std::array<Ray, 64> rays;
    int count = 0;
    void OnRay(Vector2 origin, Vector2 direction, float length, float) override {
        if (count == static_cast<int>(rays.size())) return;
        Vector2 end = origin + direction * length;
        rays[static_cast<size_t>(count++)] = {{origin.x, origin.y}, {end.x, end.y}};
    }
};

// The nearest hit, as a plain Box2D user would ask for it.
struct NearestHit : b2RayCastCallback {
    float fraction = 1;
    b2Fixture* fixture = nullptr;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float frac) override {
        fixture = f;
        fraction = frac;
        return frac;
    }
};

// 2000 ground tiles, a platform row every 6 units, and a 0.8 × 1.2 mover standing on the ground.
struct Level {
    engine::Runtime rt;
    game::Controller2D* mover = nullptr;
    RayRecorder recorder;

    Level() {
        engine::Log::SetConsole(false);
        auto& scene = rt.ActiveScene();
        for (int x = -1000; x < 1000; ++x) {
            auto* tile = scene.CreateObject("Ground");
            tile->GetTransform().SetPosition(Vector3(x + 0.5f, -0.5f, 0));
            tile->AddComponent<engine::BoxCollider2D>();
        }
        for (int x = -1000; x < 1000; x += 6) {
            auto* platform = scene.CreateObject("Platform");
            platform->GetTransform().SetPosition(Vector3(x + 1.5f, 3.25f, 0));
            platform->AddComponent<engine::BoxCollider2D>()->size = {3, 0.5f};
        }
        auto* o = scene.CreateObject("Mover");
        o->layer = 3;
        o->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 1.2f};
        mover = o->AddComponent<game::Controller2D>();
        mover->collisionMask = engine::LayerMask::Of(0);
        o->GetTransform().SetPosition(Vector3(0.2f, 0.6f, 0));
        rt.Step();  // starts the controller, builds the world
        // Record one back-and-forth step, the unit both benchmarks repeat.
        mover->rayObserver = &recorder;
        StepBackAndForth();
        mover->rayObserver = nullptr;
    }

    // Walks a little right, then back, under gravity: a grounded walker's frame, twice.
    void StepBackAndForth() {
        mover->Move(Vector3(0.05f, -0.01f, 0), false);
        mover->Move(Vector3(-0.05f, -0.01f, 0), false);
    }

    void CastRaw() {
        b2World& world = engine::PhysicsWorld::Of(rt.ActiveScene()).Native();
        for (int i = 0; i < recorder.count; ++i) {
            NearestHit hit;
            world.RayCast(&hit, recorder.rays[static_cast<size_t>(i)].p1, recorder.rays[static_cast<size_t>(i)].p2);
            benchmark::DoNotOptimize(hit.fixture);
        }
    }
};

Level& SharedLevel() {
    static Level level;
    return level;
}

void BM_ControllerMove(benchmark::State& state) {
    Level& level = SharedLevel();
    long before = allocations.load();
    for (auto _ : state) level.StepBackAndForth();
    state.counters["allocs/move"] = double(allocations.load() - before) / double(state.iterations() * 2);
    state.counters["rays/move"] = level.recorder.count / 2.0;
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ControllerMove);

void BM_RawRayCasts(benchmark::State& state) {
    Level& level = SharedLevel();
    for (auto _ : state) level.CastRaw();
    state.SetItemsProcessed(state.iterations() * 2);  // the rays of two moves
}
BENCHMARK(BM_RawRayCasts);

// Both, interleaved in each iteration so that they see the same cache and clock: "ratio" is the budget figure.
void BM_MoveOverRawRatio(benchmark::State& state) {
    Level& level = SharedLevel();
    using Clock = std::chrono::steady_clock;
    Clock::duration moveTime{}, rawTime{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < 64; ++i) level.StepBackAndForth();
        auto t1 = Clock::now();
        for (int i = 0; i < 64; ++i) level.CastRaw();
        auto t2 = Clock::now();
        moveTime += t1 - t0;
        rawTime += t2 - t1;
    }
    state.counters["ratio"] = double(moveTime.count()) / double(rawTime.count());
}
BENCHMARK(BM_MoveOverRawRatio);

}  // namespace

BENCHMARK_MAIN();
