/*
 * Loads one small level document that uses the special monster components and checks that their
 * fields arrive with the right values. The types are registered first, then the template is added,
 * and then the document is parsed into a scene, because the document refers to both by name.
 * Checks on the loaded components cover plain values, templates, and references to other objects
 * or their components. A final frame runs the loaded scene.
 */
#include "engine/physics/SpringJoint.h"
#include "game/enemies/special/AutoSpawn.h"
#include "game/enemies/special/DetectPlayerAndSendMessage.h"
#include "game/enemies/special/FlameFire.h"
#include "game/enemies/special/MonsterFish.h"
#include "game/enemies/special/MonsterFishDetect.h"
#include "game/enemies/special/MonsterIV.h"
#include "game/enemies/special/MonsterTriggerHelper.h"
#include "tests/game/enemies/special/SpecialScene.h"
#include "BuildPaths.h"

#include <nlohmann/json.hpp>
#include "tests/Succeeded.h"

namespace game::test {
namespace {

// Unlike the scene tests, this one builds its own runtime, with no audio device, game manager or
// player, so the components must load and run a frame without them.
TEST(RegisterSpecialMonsters, ALevelNamesEveryTypeAndItsFields) {
    // Declared before the runtime so that it is destroyed after it; the runtime holds a bare
    // pointer to it.
    std::unique_ptr<engine::StoredSettings> settings = engine::StoredSettings::InMemory();
    engine::Runtime rt{SKIPJACK_SOURCE_CONTENT};
    rt.settings = settings.get();
    ASSERT_TRUE(Succeeded(rt.content.LoadProject()));
    RegisterGame(rt);
    RegisterEnemies(rt.registry);
    RegisterSpecialMonsters(rt.registry);
    // The document names this template for an effect, an explosion and a spawn list, so it has to
    // be known before loading.
    rt.content.AddTemplate("templates/Bat", {{"name", "Bat"}});
    // Every reference names an object listed earlier in the document, such as "Top" before
    // "Hanging", so a reference to a later object is not covered here.
    ASSERT_TRUE(Succeeded(rt.LoadSceneFromDocument(nlohmann::json::parse(R"({"objects": [
        {"name": "Fish", "components": [{"type": "Body", "isKinematic": true},
            {"type": "MonsterFish", "Attackdirection": [-1, 2], "AttackForce": 600, "delayAttack": 0.5,
             "deadFx": "templates/Bat", "scoreRewarded": 300}]},
        {"name": "FishArea", "components": [{"type": "MonsterFishDetect", "monster": "Fish"}]},
        {"name": "Top"},
        {"name": "Hanging", "components": [{"type": "Body", "isKinematic": true}, {"type": "SpringJoint"},
            {"type": "MonsterIV", "scoreRewarded": 250, "linePoint": "Top"}]},
        {"name": "DropArea", "components": [{"type": "DetectMonsterFalling", "monsterIV": "Hanging"}]},
        {"name": "Ball", "components": [{"type": "FireBallAI", "isKillByProjectile": false}]},
        {"name": "Evil", "components": [{"type": "FireEvil", "speed": 7}]},
        {"name": "Jet", "components": [{"type": "Animator"}, {"type": "FlameFire", "fireRate": 2, "damageToPlayer": 20}]},
        {"name": "Stone", "components": [{"type": "ChasingStone", "speedMin": 1, "speedMax": 4,
            "ExplosionFx": "templates/Bat"}]},
        {"name": "Spawner", "components": [{"type": "AutoSpawn", "SpawnObjects": ["templates/Bat"],
            "maxItemsSpawned": 3, "autoSpawn": false, "TimeMin": 1, "TimeMax": 2, "spawnSoundVolume": 0.7}]},
        {"name": "Start", "components": [{"type": "DetectPlayerAndSendMessage", "detectSoundVolume": 0.9,
            "Targets": ["Spawner", "Stone"], "message": "Play"}]},
        {"name": "Ambush", "components": [{"type": "MonsterTriggerHelper", "Monsters": ["Ball", "Evil"]}]}
    ]})"), "level.json", "World 3-1")));
    auto& scene = rt.ActiveScene();
    auto* fish = scene.Find("Fish")->GetComponent<MonsterFish>();
    EXPECT_EQ(fish->Attackdirection, Vector2(-1, 2));
    EXPECT_EQ(fish->scoreRewarded, 300);
    EXPECT_NE(fish->deadFx, nullptr);
    // The document gives only the object's name, "Fish"; the field must end up pointing at the
    // MonsterFish component on it.
    EXPECT_EQ(scene.Find("FishArea")->GetComponent<MonsterFishDetect>()->monster, fish);
    // Here the same kind of name resolves to the object itself, since "Top" has no components at
    // all.
    EXPECT_EQ(scene.Find("Hanging")->GetComponent<MonsterIV>()->linePoint, scene.Find("Top"));
    EXPECT_EQ(scene.Find("Jet")->GetComponent<FlameFire>()->damageToPlayer, 20);
    auto* spawner = scene.Find("Spawner")->GetComponent<AutoSpawn>();
    EXPECT_EQ(spawner->SpawnObjects.size(), 1u);
    EXPECT_EQ(spawner->TimeMax, 2);
    auto* start = scene.Find("Start")->GetComponent<DetectPlayerAndSendMessage>();
    // Compares whole vectors, so the targets must also keep the order in which the document lists
    // them.
    EXPECT_EQ(start->Targets, (std::vector<Ref<SceneObject>>{scene.Find("Spawner"), scene.Find("Stone")}));
    EXPECT_EQ(start->message, "Play");
    EXPECT_EQ(scene.Find("Ambush")->GetComponent<MonsterTriggerHelper>()->Monsters.size(), 2u);
    // Nothing is checked after this frame; it only has to complete with the loaded components
    // active.
    rt.Step();
}

}  // namespace
}  // namespace game::test
