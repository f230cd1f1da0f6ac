#pragma once
// A headless level built in code for enemy and shot tests: ground on the "Ground" layer, a game manager with
// its player, a sound manager recording plays, and helpers for enemies, shots and templates.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoredSettings.h"
#include "game/RegisterGame.h"
#include "game/core/GameManager.h"
#include "game/core/Prefs.h"
#include "game/core/SoundManager.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/RegisterEnemies.h"
#include "game/level/Block.h"
#include "game/level/FloatingText.h"
#include "game/player/Controller2D.h"
#include "game/player/Player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game::test {

// The layer indices of content/project.json.
constexpr int kPlayerLayer = 8;
constexpr int kEnemiesLayer = 9;
constexpr int kGroundLayer = 10;
constexpr int kProjectilesLayer = 13;
constexpr float kDt = engine::Clock::FixedStep;

/// Frames that make up `seconds` of game time (rounded to the nearest frame).
inline int Frames(float seconds) { return int(seconds * 60 + 0.5f); }

class EnemyScene : public ::testing::Test {
protected:
    EnemyScene() {
        settings = engine::StoredSettings::InMemory();
        rt.settings = settings.get();
        rt.input = &keys;
        rt.audio = &audio;
        RegisterGame(rt);
        RegisterEnemies(rt.registry);
        floatingText = rt.content.AddTemplate("templates/FloatingText",
                                              nlohmann::json::parse(R"({"name": "FloatingText",
                                                  "components": [{"type": "FloatingText"}]})"));
        effect = rt.content.AddTemplate("templates/Effect", nlohmann::json::parse(R"({"name": "Effect"})"));
        item = rt.content.AddTemplate("templates/Item", nlohmann::json::parse(R"({"name": "Item"})"));
    }

    /// The player standing on the ground at x = `playerX`, the game manager and the sound manager.
    void SetUp() override { MakeLevel(-40); }

    void MakeLevel(float playerX) {
        Ground({0, -0.5f}, {200, 1});
        auto* p = Scene().CreateObject("Player");
        p->tag = "Player";
        p->layer = kPlayerLayer;
        p->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 1};
        p->AddComponent<Controller2D>()->collisionMask = engine::LayerMask::Of(kGroundLayer);
        player = p->AddComponent<Player>();
        player->maxHealth = player->Health = 10;
        p->GetTransform().SetPosition({playerX, 0.5f, 0});
        auto* g = Scene().CreateObject("Game");
        gm = g->AddComponent<GameManager>();
        gm->FloatingText = floatingText;
        g->AddComponent<SoundManager>();
    }

    engine::Scene& Scene() { return rt.ActiveScene(); }

    /// A solid box on the "Ground" layer centred on `center`.
    engine::SceneObject* Ground(Vector2 center, Vector2 size) {
        auto* o = Scene().CreateObject("Ground");
        o->layer = kGroundLayer;
        o->GetTransform().SetPosition({center.x, center.y, 0});
        o->AddComponent<engine::BoxCollider2D>()->size = size;
        return o;
    }

    /// A 1 × 1 enemy of type T centred on `center`, on the "Enemies" layer, its controller blocked by
    /// "Ground"; it starts on the next frame.
    template <class T> T* Enemy(Vector2 center) {
        auto* o = Scene().CreateObject("Enemy");
        o->layer = kEnemiesLayer;
        o->tag = "Enemy";
        o->GetTransform().SetPosition({center.x, center.y, 0});
        o->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
        o->AddComponent<Controller2D>()->collisionMask = engine::LayerMask::Of(kGroundLayer);
        T* e = o->AddComponent<T>();
        e->hurtSound = &hurtClip;
        e->deadSound = &deadClip;
        return e;
    }

    /// An object that is neither a shot nor a player, to stand as an instigator.
    engine::SceneObject* Instigator(const char* name = "Striker") { return Scene().CreateObject(name); }
    /// An instigator carrying a Block.
    engine::SceneObject* BlockInstigator() {
        auto* o = Scene().CreateObject("Block");
        o->AddComponent<Block>()->spawnPoint = o;
        return o;
    }

    std::vector<FloatingText*> Texts() { return Scene().FindObjectsOfType<FloatingText>(); }
    /// Live objects named `name` (not marked for removal).
    int CountNamed(const std::string& name) {
        int n = 0;
        for (auto* o : Scene().RootObjects())
            if (o->name == name && !o->IsDestroyed()) ++n;
        return n;
    }
    engine::SceneObject* FindNamed(const std::string& name) {
        for (auto* o : Scene().RootObjects())
            if (o->name == name && !o->IsDestroyed()) return o;
        return nullptr;
    }

    static Vector2 Pos(const Component& c) { return c.GetTransform().Position().XY(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            keys.BeginFrame();
            rt.Step();
        }
    }

    // Outlive the runtime, whose teardown still reaches them.
    std::unique_ptr<engine::StoredSettings> settings;
    engine::InputState keys;
    engine::NullAudioDevice audio;
    engine::AudioClip hurtClip{"hurt", std::vector<int16_t>(441, 0)};
    engine::AudioClip deadClip{"dead", std::vector<int16_t>(441, 0)};
    engine::AudioClip hitClip{"hit", std::vector<int16_t>(441, 0)};
    engine::AudioClip missClip{"miss", std::vector<int16_t>(441, 0)};
    engine::Runtime rt;
    const engine::Template* floatingText = nullptr;
    const engine::Template* effect = nullptr;
    const engine::Template* item = nullptr;
    GameManager* gm = nullptr;
    Player* player = nullptr;
};

}  // namespace game::test
