#pragma once
// A headless level for the special monsters: a game manager (Playing), a sound manager, ground with its top
// at y = 0 and a character standing at the origin, all on the project's layers.
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/GameManager.h"
#include "game/core/Prefs.h"
#include "game/enemies/RegisterEnemies.h"
#include "game/enemies/special/RegisterSpecialMonsters.h"
#include "game/player/Controller2D.h"
#include "game/player/Player.h"
#include "game/RegisterGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "BuildPaths.h"

#include <nlohmann/json.hpp>
#include "tests/Succeeded.h"

namespace game::test {

class SpecialScene : public ::testing::Test {
protected:
    void SetUp() override {
        rt.settings = settings.get();
        rt.audio = &audio;
        ASSERT_TRUE(Succeeded(rt.content.LoadProject()));
        RegisterGame(rt);
        RegisterEnemies(rt.registry);
        RegisterSpecialMonsters(rt.registry);
        ASSERT_TRUE(Succeeded(rt.LoadSceneFromDocument(nlohmann::json::parse(R"({"objects": [
            {"name": "Game", "components": [{"type": "GameManager"}]},
            {"name": "Sound", "components": [{"type": "SoundManager"}]},
            {"name": "Ground", "layer": "Ground", "position": [0, -0.5],
             "components": [{"type": "BoxCollider2D", "size": [200, 1]}]},
            {"name": "Hero", "tag": "Player", "layer": "Player", "components": [
                {"type": "BoxCollider2D", "size": [0.8, 1], "offset": [0, 0.5]},
                {"type": "Controller2D", "collisionMask": ["Ground"]},
                {"type": "Player", "maxHealth": 200}]}
        ]})"), "level.json", "World 2-1")));
        hero = rt.ActiveScene().Find("Hero");
        player = hero->GetComponent<Player>();
        gm = GameManager::Instance;
        Step(2);
        gm->StartGame();
    }

    engine::Scene& SceneRef() { return rt.ActiveScene(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) rt.Step();
    }
    void StepSeconds(float seconds) { Step(int(seconds * 60 + 0.5f)); }

    int Layer(const char* name) const { return engine::LayerMask::NameToLayer(rt, name); }

    /// An object at `position` on `layer`, with a box collider of `size` (a trigger when asked).
    SceneObject* Thing(const char* name, Vector2 position, Vector2 size = {1, 1}, bool trigger = false,
                       const char* layer = "Enemies") {
        auto* o = SceneRef().CreateObject(name);
        o->layer = Layer(layer);
        o->GetTransform().SetPosition(Vector3(position.x, position.y, 0));
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        return o;
    }

    /// Puts the standing character at `x` (its feet stay on the ground).
    void MoveHeroTo(float x) { hero->GetTransform().SetPosition(Vector3(x, 0, 0)); }

    static Vector2 Pos(const SceneObject* o) { return o->GetTransform().Position().XY(); }

    // Outlive the runtime, whose teardown still reaches them.
    engine::NullAudioDevice audio;
    engine::AudioClip clipA{"attack", std::vector<int16_t>(441, 0)};
    engine::AudioClip clipB{"dead", std::vector<int16_t>(441, 0)};
    std::unique_ptr<engine::StoredSettings> settings = engine::StoredSettings::InMemory();
    engine::Runtime rt{SKIPJACK_SOURCE_CONTENT};
    SceneObject* hero = nullptr;
    Player* player = nullptr;
    GameManager* gm = nullptr;
};

}  // namespace game::test
