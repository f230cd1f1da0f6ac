/*
 * Checks physics in scenes loaded from JSON documents, across a change of scene, and between an
 * object and its own children. The documents name component types, so those are registered before
 * the first load. TriggerRecorder notes the contacts that stepping or loading delivers, and since
 * Take empties it, each check sees just what happened after the one before.
 */
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/reflect/Registry.h"
#include "PhysicsTestUtil.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "tests/Succeeded.h"

namespace engine {
namespace {

using test::AddBox;
using test::TriggerRecorder;
using Log = std::vector<std::string>;

// Only the player's height varies, so a tenth of a unit decides between touching the ground and
// overlapping it.
nlohmann::json LevelDocument(float playerY) {
    auto doc = nlohmann::json::parse(R"({"objects": [
        {"name": "Ground", "position": [0, 0], "components": [{"type": "BoxCollider2D", "size": [4, 1]}]},
        {"name": "Player", "position": [0, 0], "components": [
            {"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true, "offset": [0, 0.1]},
            {"type": "TriggerRecorder"},
            {"type": "Body", "isKinematic": true}]}]})");
    // The player is picked by index, so it has to stay the second object in the text above.
    doc["objects"][1]["position"] = {0, playerY};
    return doc;
}

TEST(PhysicsScenes, FieldsComeFromContentAndKeptObjectsJoinTheNextScenesWorld) {
    Runtime rt;
    RegisterPhysics(rt.registry);
    rt.registry.Register<TriggerRecorder>("TriggerRecorder");
    // Resting exactly on the ground (0.9 + 0.1 offset - 0.5 = the ground's top at 0.5): no contact.
    ASSERT_TRUE(Succeeded(rt.LoadSceneFromDocument(LevelDocument(0.9f), "one.json", "One")));
    rt.Step();
    auto* log = rt.ActiveScene().Find("Player")->GetComponent<TriggerRecorder>();
    EXPECT_EQ(log->Take(), Log{});
    // 0.8 + 0.1 - 0.5 = 0.4: the player's lower edge is now 0.1 below the ground's top, so contact
    // begins.
    ASSERT_TRUE(Succeeded(rt.LoadSceneFromDocument(LevelDocument(0.8f), "one.json", "One")));
    rt.Step();
    // Loading replaced the first scene's objects, so the player and its recorder must be looked up
    // again; the old log pointer is dead.
    SceneObject* player = rt.ActiveScene().Find("Player");
    log = player->GetComponent<TriggerRecorder>();
    EXPECT_EQ(log->Take(), (Log{"Enter Ground", "Stay Ground"}));

    // The player now outlives the next load, which is why log can be used after it without another
    // lookup.
    player->DontDestroyOnLoad();
    auto next = nlohmann::json::parse(R"({"objects": [
        {"name": "Floor", "position": [0, 0], "components": [{"type": "BoxCollider2D", "size": [4, 1]}]}]})");
    ASSERT_TRUE(Succeeded(rt.LoadSceneFromDocument(next, "two.json", "Two")));
    // Checked before any step: the Exit is delivered by the load itself.
    EXPECT_EQ(log->Take(), Log{"Exit Ground"});  // the old ground went with its scene
    rt.Step();
    EXPECT_EQ(log->Take(), (Log{"Enter Floor", "Stay Floor"}));
    auto& physics = PhysicsWorld::Of(rt.ActiveScene());
    // The player's box spans y from 0.4 to 1.4 and the floor ends at 0.5, so at 1.2 only the
    // player can answer.
    Collider* found = physics.OverlapPoint({0, 1.2f});
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(&found->GameObject(), player);
    EXPECT_TRUE(player->GetComponent<Body>()->Attached());
}

TEST(PhysicsScenes, AnObjectsOwnChildrenNeitherPushNorTriggerIt) {
    Runtime rt;
    BoxCollider2D* crate = AddBox(rt, "Crate", {0, 5});
    auto* body = crate->GameObject().AddComponent<Body>();
    // With no gravity, any velocity at the end could only come from the children pushing.
    body->gravityScale = 0;
    auto* crateLog = crate->GameObject().AddComponent<TriggerRecorder>();
    SceneObject* child = rt.ActiveScene().CreateObject("Handle", &crate->GameObject());
    // The handle spans x from 0 to 1 and the crate from -0.5 to 0.5, so they overlap by half; two
    // unrelated solids would be pushed apart.
    child->GetTransform().SetLocalPosition({0.5f, 0});
    child->AddComponent<BoxCollider2D>();
    SceneObject* zone = rt.ActiveScene().CreateObject("Zone", &crate->GameObject());
    auto* zoneBox = zone->AddComponent<BoxCollider2D>();
    zoneBox->isTrigger = true;
    rt.Run(30);
    EXPECT_EQ(body->Velocity(), Vector2{});
    EXPECT_EQ(crateLog->Take(), Log{});
    // A stranger's trigger is seen as usual.
    AddBox(rt, "Stranger", {0, 5}, {1, 1}, true);
    rt.Step();
    EXPECT_EQ(crateLog->Take(), (Log{"Enter Stranger", "Stay Stranger"}));
}

}  // namespace
}  // namespace engine
