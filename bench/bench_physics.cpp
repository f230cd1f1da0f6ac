// Physics costs: ray casts among 10,000 static boxes (Box2D itself vs our Raycast), circle overlaps, and
// the trigger pass with 1,000 moving triggers.
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr int GridSide = 100;  // 10,000 boxes of 0.8 at a spacing of 1

// Origins anywhere (most start inside a box: our Raycast reports those at distance 0, Box2D skips them),
// or only in the gaps between boxes, where both see the same hits.
struct Rays {
    std::vector<Vector2> origins, gapOrigins, directions;
    Rays() {
        uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < 1024; ++i) {
            origins.push_back({next() * GridSide, next() * GridSide});
            gapOrigins.push_back({std::floor(next() * GridSide) + (next() - 0.5f) * 0.18f,
                                  std::floor(next() * GridSide) + (next() - 0.5f) * 0.18f});
            float a = next() * 6.2831853f;
            directions.push_back({std::cos(a), std::sin(a)});
        }
    }
};
const Rays& TheRays() {
    static Rays rays;
    return rays;
}

// Fills a runtime's scene with the grid of static boxes.
struct Level {
    Runtime rt;
    PhysicsWorld* physics;
    Level() {
        for (int y = 0; y < GridSide; ++y)
            for (int x = 0; x < GridSide; ++x) {
                SceneObject* o = rt.ActiveScene().CreateObject("Box");
                o->GetTransform().SetPosition({x + 0.5f, y + 0.5f});
                o->AddComponent<BoxCollider2D>()->size = {0.8f, 0.8f};
            }
        physics = &PhysicsWorld::Of(rt.ActiveScene());
        rt.Step();
    }
};

struct Closest : b2RayCastCallback {
    b2Fixture* fixture = nullptr;
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fr) override {
        fixture = f;
        fraction = fr;
        return fr;
    }
};

void BM_RawBox2DRaycast(benchmark::State& state) {
    b2World world({0, -9.81f});
    for (int y = 0; y < GridSide; ++y)
        for (int x = 0; x < GridSide; ++x) {
            b2BodyDef def;
            def.position = {x + 0.5f, y + 0.5f};
            b2Body* body = world.CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(0.4f, 0.4f);
            body->CreateFixture(&box, 1);
        }
    world.Step(1 / 60.0f, 8, 3);
    const Rays& rays = TheRays();
    const auto& origins = state.range(0) ? rays.gapOrigins : rays.origins;
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        Vector2 o = origins[i & 1023], d = rays.directions[i & 1023];
        Closest cb;
        world.RayCast(&cb, {o.x, o.y}, {o.x + d.x, o.y + d.y});
        hits += cb.fixture != nullptr;
        benchmark::DoNotOptimize(cb.fraction);
        ++i;
    }
    state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(i);
    state.counters["treeHeight"] = world.GetTreeHeight();
}
BENCHMARK(BM_RawBox2DRaycast)->ArgName("fromGaps")->Arg(0)->Arg(1);

void BM_Raycast(benchmark::State& state) {
    Level level;
    const Rays& rays = TheRays();
    const auto& origins = state.range(0) ? rays.gapOrigins : rays.origins;
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        RaycastHit hit = level.physics->Raycast(origins[i & 1023], rays.directions[i & 1023], 1);
        hits += static_cast<bool>(hit);
        benchmark::DoNotOptimize(hit);
        ++i;
    }
    state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_Raycast)->ArgName("fromGaps")->Arg(0)->Arg(1);

void BM_OverlapCircleAll(benchmark::State& state) {
    Level level;
    const Rays& rays = TheRays();
    std::vector<OverlapHit> out;
    out.reserve(64);
    size_t i = 0, found = 0;
    for (auto _ : state) {
        level.physics->OverlapCircleAll(rays.origins[i & 1023], 1, LayerMask::All, out);
        found += out.size();
        ++i;
    }
    state.counters["hitsPerQuery"] = static_cast<double>(found) / static_cast<double>(i);
}
BENCHMARK(BM_OverlapCircleAll);

// 1,000 trigger boxes moved by their transforms each step over the 10,000 static boxes.
void BM_TriggerPass(benchmark::State& state) {
    Level level;
    std::vector<SceneObject*> movers;
    const Rays& rays = TheRays();
    for (int i = 0; i < 1000; ++i) {
        SceneObject* o = level.rt.ActiveScene().CreateObject("Trigger");
        o->GetTransform().SetPosition(rays.origins[static_cast<size_t>(i)]);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = {0.5f, 0.5f};
        box->isTrigger = true;
        movers.push_back(o);
    }
    level.rt.clock.Advance();
    level.physics->FixedStep();
    float step = 0.01f;
    for (auto _ : state) {
        step = -step;  // back and forth, so the triggers stay in the level
        for (SceneObject* o : movers) o->GetTransform().Translate({step, 0});
        level.physics->FixedStep();
    }
    state.counters["contacts"] = static_cast<double>(level.physics->ContactCount());
}
BENCHMARK(BM_TriggerPass)->Unit(benchmark::kMicrosecond);

// Building the 10,000 boxes, one step, and tearing the scene down (what a level load and unload costs).
void BM_LevelBuildAndTearDown(benchmark::State& state) {
    for (auto _ : state) {
        auto level = std::make_unique<Level>();
        benchmark::DoNotOptimize(level->physics->ProxyCount());
    }
}
BENCHMARK(BM_LevelBuildAndTearDown)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
