#pragma once
// A headless level for the level objects: the game, level and sound managers, ground along y = 0,
// checkpoints at x = 0 and x = 40, and the player standing at the first one with 10 health.
#include "../DamageRecorder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoredSettings.h"
#include "game/common/ICanTakeDamage.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/LevelManager.h"
#include "game/core/Prefs.h"
#include "game/level/FloatingText.h"
#include "game/level/RegisterLevelObjects.h"
#include "game/player/Player.h"
#include "game/RegisterGame.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>
#include "BuildPaths.h"
#include "tests/Succeeded.h"

namespace game::test {

class LevelObjectScene : public ::testing::Test {
protected:
    LevelObjectScene() : rt(SKIPJACK_SOURCE_CONTENT) {
        rt.audio = &audio;
        rt.settings = settings.get();
    }

    void SetUp() override {
        ASSERT_TRUE(Succeeded(rt.content.LoadProject()));
        RegisterGame(rt);
        RegisterLevelObjects(rt.registry);
        GlobalValue::ResetRunState();
    }

    /// Loads the level with `objects` added, places the player at the first checkpoint and starts the game.
    void LoadLevel(const nlohmann::json& objects = nlohmann::json::array()) {
        nlohmann::json all = nlohmann::json::parse(R"([
            {"name": "Game", "components": [{"type": "GameManager", "FloatingText": "templates/FloatingText"}]},
            {"name": "Level", "components": [{"type": "LevelManager"}]},
            {"name": "Sound", "components": [{"type": "SoundManager"}]},
            {"name": "Ground", "layer": "Ground", "position": [50, -0.5],
             "components": [{"type": "BoxCollider2D", "size": [200, 1]}]},
            {"name": "CP1", "tag": "CheckPoint", "position": [0, 0], "components": [{"type": "CheckPoint"}]},
            {"name": "CP2", "tag": "CheckPoint", "position": [40, 0], "components": [{"type": "CheckPoint"}]},
            {"name": "Player", "tag": "Player", "layer": "Player", "components": [
                {"type": "BoxCollider2D", "size": [0.75, 1.375], "offset": [0, 0.6875]},
                {"type": "Controller2D", "collisionMask": ["Ground", "Platform"]},
                {"type": "Player", "maxHealth": 10}]}
        ])");
        for (const auto& o : objects) all.push_back(o);
        ASSERT_TRUE(Succeeded(rt.LoadSceneFromDocument({{"objects", all}}, "level.json", "World 1-1")));
        Step(20);  // the player is placed at the first checkpoint 0.1 s in
        gm = GameManager::Instance;
        player = Scene().Find("Player")->GetComponent<Player>();
        ASSERT_NE(gm, nullptr);
        gm->StartGame();
    }

    engine::Scene& Scene() { return rt.ActiveScene(); }
    SceneObject* Obj(const char* path) { return Scene().Find(path); }
    template <class T> T* Get(const char* path) {
        SceneObject* o = Obj(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) rt.Step();
    }

    /// Moves the player's feet to `feet` with a velocity; the next frame's contacts see it there.
    void PutPlayer(Vector2 feet, Vector2 velocity = {}) {
        player->GetTransform().SetPosition(Vector3(feet.x, feet.y, 0));
        player->SetForce(velocity);
    }
    /// Stops the player's own movement, so a contact's effect on its velocity can be read after a frame.
    void FreezePlayer() { player->SetEnabled(false); }

    /// A moving box (kinematic body) on `layer` centred at `center`, as an enemy or a projectile would be.
    SceneObject* Mover(const char* name, const char* layer, Vector2 center, Vector2 size = {0.8f, 0.8f}) {
        SceneObject* o = Scene().CreateObject(name);
        o->layer = engine::LayerMask::NameToLayer(rt, layer);
        o->GetTransform().SetPosition(Vector3(center.x, center.y, 0));
        o->AddComponent<engine::Body>()->isKinematic = true;
        o->AddComponent<engine::BoxCollider2D>()->size = size;
        return o;
    }

    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (auto* t : Scene().FindObjectsOfType<FloatingText>()) out.push_back(t->text);
        return out;
    }
    int Lives() { return settings->GetInt(GlobalValue::Lives, 3); }
    size_t Count(const char* name) {
        size_t n = 0;
        for (auto* o : Scene().RootObjects())
            if (o->name == name && !o->IsDestroyed()) ++n;
        return n;
    }

    // Outlive the runtime, whose teardown still reaches them.
    engine::NullAudioDevice audio;
    engine::AudioClip sfx{"sfx", std::vector<int16_t>(441, 0)};
    engine::AudioClip sfx2{"sfx2", std::vector<int16_t>(441, 0)};
    std::unique_ptr<engine::StoredSettings> settings = engine::StoredSettings::InMemory();
    engine::Runtime rt;
    GameManager* gm = nullptr;
    Player* player = nullptr;
};

}  // namespace game::test
