/*
 * SetUp builds the level in a fixed order: devices, project content, component types, the scene
 * document, then the pointers that tests use. It then lets the hero settle on the ground and
 * starts the game, so a test begins with a playable character. Tests drive everything through Step
 * and place targets with Enemy, whose recorder keeps the hits it takes.
 */
#pragma once
// A headless level for the character's attacks: a game manager, a sound manager, ground, and a character
// standing at the origin facing right, with a strike point and a fire point in front of it.
#include "../DamageRecorder.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoredSettings.h"
#include "game/common/ICanTakeDamage.h"
#include "game/core/GameManager.h"
#include "game/core/Prefs.h"
#include "game/player/Controller2D.h"
#include "game/player/MeleeAttack.h"
#include "game/player/Player.h"
#include "game/player/RangeAttack.h"
#include "game/player/RegisterPlayerAttacks.h"
#include "game/RegisterGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "BuildPaths.h"

#include <nlohmann/json.hpp>
#include "tests/Succeeded.h"

namespace game::test {

class AttackScene : public ::testing::Test {
protected:
    void SetUp() override {
        rt.settings = settings.get();
        rt.audio = &audio;
        // Comes before the scene, which refers to layers such as "Ground" and "Enemies" by name.
        ASSERT_TRUE(Succeeded(rt.content.LoadProject()));
        // The document names its components by type string, so the types must be registered before
        // it is loaded.
        RegisterGame(rt);
        RegisterPlayerAttacks(rt.registry);
        // The ground's top is at -1 + 0.5 = -0.5, exactly where the feet of the hero's 1-high box
        // are, so it neither falls nor overlaps. The fire point at x = 0.5 lies 0.1 outside the
        // box's right edge at 0.4.
        ASSERT_TRUE(Succeeded(rt.LoadSceneFromDocument(nlohmann::json::parse(R"({"objects": [
            {"name": "Game", "components": [{"type": "GameManager"}]},
            {"name": "Sound", "components": [{"type": "SoundManager"}]},
            {"name": "Ground", "layer": "Ground", "position": [0, -1],
             "components": [{"type": "BoxCollider2D", "size": [100, 1]}]},
            {"name": "Hero", "tag": "Player", "layer": "Player", "components": [
                {"type": "BoxCollider2D", "size": [0.8, 1]},
                {"type": "Controller2D", "collisionMask": ["Ground"]},
                {"type": "Animator"},
                {"type": "Player", "allowMeleeAttack": true, "allowRangeAttack": true, "maxHealth": 10},
                {"type": "MeleeAttack", "CollisionMask": ["Enemies", "Player"], "damageToGive": 30,
                 "pushObject": [4, 2], "MeleePoint": "Hero/MeleePoint", "areaSize": 1},
                {"type": "RangeAttack", "FirePoint": "Hero/FirePoint"}],
             "children": [{"name": "MeleePoint", "position": [1, 0]}, {"name": "FirePoint", "position": [0.5, 0.2]}]}
        ]})"), "level.json", "World 1-1")));
        hero = rt.ActiveScene().Find("Hero");
        player = hero->GetComponent<Player>();
        melee = hero->GetComponent<MeleeAttack>();
        range = hero->GetComponent<RangeAttack>();
        anim = hero->GetComponent<engine::Animator>();
        player->meleeAttackSound = &strikeClip;
        player->rangeAttackSound = &shotClip;
        // The ground contact is found only while frames run; the check below stops a test early if
        // the hero is not standing.
        Step(2);
        ASSERT_TRUE(player->controller->collisions.below);
        GameManager::Instance->StartGame();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) rt.Step();
    }

    /// A damageable box of `size` centred at `center` on the "Enemies" layer.
    DamageRecorder* Enemy(Vector2 center, Vector2 size = {0.5f, 0.5f}) {
        auto* o = rt.ActiveScene().CreateObject("Enemy");
        // Resolved through the runtime's loaded layer names, so it works only after SetUp has
        // loaded the project.
        o->layer = engine::LayerMask::NameToLayer(rt, "Enemies");
        o->GetTransform().SetPosition(Vector3(center.x, center.y, 0));
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->isTrigger = true;
        return o->AddComponent<DamageRecorder>();
    }

    // Outlive the runtime, whose teardown still reaches them.
    engine::NullAudioDevice audio;
    // Silent samples are enough, since tests look at the clip's name, as in CountPlays("shot").
    engine::AudioClip strikeClip{"strike", std::vector<int16_t>(441, 0)};
    engine::AudioClip shotClip{"shot", std::vector<int16_t>(441, 0)};
    std::unique_ptr<engine::StoredSettings> settings = engine::StoredSettings::InMemory();
    // Members are destroyed in reverse order of declaration, so the runtime must stay below the
    // audio device, clips and settings it points to.
    engine::Runtime rt{SKIPJACK_SOURCE_CONTENT};  // the project's layer names
    // These pointers are filled by SetUp and refer to objects of the loaded scene; tests must not
    // delete them.
    SceneObject* hero = nullptr;
    Player* player = nullptr;
    MeleeAttack* melee = nullptr;
    RangeAttack* range = nullptr;
    engine::Animator* anim = nullptr;
};

}  // namespace game::test
