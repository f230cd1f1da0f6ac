// A stress level: 1,000 walkers (MonsterSimpleAI on the ground, turning at walls) and 10,000 coins, in the
// worst case half of them in the walkers' path so that trigger contacts come and go every frame, plus a
// player and the game manager. Reports whole frames per second of the headless loop. Goal: the first case
// (default controllers, coins in the path) in a quarter of a 60 Hz frame, 4.2 ms, on one core.
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoredSettings.h"
#include "game/RegisterGame.h"
#include "game/core/GameManager.h"
#include "game/enemies/MonsterSimpleAI.h"
#include "game/enemies/RegisterEnemies.h"
#include "game/level/Coin.h"
#include "game/level/RegisterLevelObjects.h"
#include "game/player/Controller2D.h"
#include "game/player/Player.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int kPlayerLayer = 8, kEnemiesLayer = 9, kGroundLayer = 10, kItemsLayer = 12;
constexpr int kEnemies = 1000;
constexpr float kLevelWidth = 2000;

struct StressLevel {
    std::unique_ptr<engine::StoredSettings> settings = engine::StoredSettings::InMemory();
    engine::Runtime rt;
    game::GameManager* gm = nullptr;

    /// `coins` trigger coins, every other one in the walkers' path when `inPath`; each walker's controller
    /// casts `rays` rays per side (4 is the default).
    StressLevel(int coins, int rays, bool inPath) {
        engine::Log::SetConsole(false);
        rt.settings = settings.get();
        game::RegisterGame(rt);
        game::RegisterEnemies(rt.registry);
        game::RegisterLevelObjects(rt.registry);
        auto& scene = rt.ActiveScene();

        // The floor in 20-unit pieces with a wall every 40 units, as tiles merge into in a level.
        for (float x = 0; x < kLevelWidth; x += 20) {
            Box(scene, {x + 10, -0.5f}, {20, 1});
            if (int(x) % 40 == 0) Box(scene, {x, 1.5f}, {1, 3});
        }
        for (int i = 0; i < coins; ++i) {
            auto* coin = scene.CreateObject("Coin");
            coin->layer = kItemsLayer;
            float x = 1 + (kLevelWidth - 2) * float(i) / float(coins);
            coin->GetTransform().SetPosition(Vector3(x, inPath && i % 2 ? 0.5f : 2.5f, 0));
            auto* box = coin->AddComponent<engine::BoxCollider2D>();
            box->size = {0.5f, 0.5f};
            box->isTrigger = true;
            coin->AddComponent<game::Coin>();
        }
        for (int i = 0; i < kEnemies; ++i) {
            auto* o = scene.CreateObject("Walker");
            o->layer = kEnemiesLayer;
            o->GetTransform().SetPosition(Vector3(3 + (kLevelWidth - 6) * float(i) / kEnemies, 0.5f, 0));
            o->AddComponent<engine::BoxCollider2D>()->size = {0.9f, 0.9f};
            auto* controller = o->AddComponent<game::Controller2D>();
            controller->collisionMask = engine::LayerMask::Of(kGroundLayer);
            controller->horizontalRayCount = controller->verticalRayCount = rays;
            o->AddComponent<game::MonsterSimpleAI>();
        }
        auto* p = scene.CreateObject("Player");
        p->tag = "Player";
        p->layer = kPlayerLayer;
        p->GetTransform().SetPosition(Vector3(-5, 0.5f, 0));
        p->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 1};
        p->AddComponent<game::Controller2D>()->collisionMask = engine::LayerMask::Of(kGroundLayer);
        p->AddComponent<game::Player>();
        gm = scene.CreateObject("Game")->AddComponent<game::GameManager>();
        rt.Run(2);
        gm->StartGame();
        rt.Run(60);  // settled: every walker on the ground and moving
    }

    static void Box(engine::Scene& scene, Vector2 center, Vector2 size) {
        auto* o = scene.CreateObject("Ground");
        o->layer = kGroundLayer;
        o->GetTransform().SetPosition(Vector3(center.x, center.y, 0));
        o->AddComponent<engine::BoxCollider2D>()->size = size;
    }
};

// Arguments: coins, rays per side of each walker, coins in the walkers' path (1) or all above it (0).
void BM_ThousandWalkers(benchmark::State& state) {
    StressLevel level(int(state.range(0)), int(state.range(1)), state.range(2) != 0);
    for (auto _ : state) level.rt.Step();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ThousandWalkers)
    ->ArgNames({"coins", "rays", "inPath"})
    ->Args({10000, 4, 1})  // the budget case: default controllers, 2.5 coins per unit of the walkers' path
    ->Args({10000, 2, 1})  // the fewest rays a controller takes, enough for a one-unit walker
    ->Args({10000, 4, 0})
    ->Args({0, 4, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
