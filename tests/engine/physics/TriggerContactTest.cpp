/*
 * Runs whole scenes step by step and checks which Enter, Stay and Exit events triggers deliver, to
 * whom and in what order. The fixture puts a recorder on each side of a ground and sensor pair; a
 * test moves or switches off a collider, steps the runtime, then reads the recorders with Take,
 * which also empties them. Each expected list therefore holds just what happened since the last
 * Take. The later tests build their own runtimes to check layer names and the collision matrix
 * read from the project data.
 */
#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "PhysicsTestUtil.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using test::AddBox;
using test::TriggerRecorder;
using Log = std::vector<std::string>;

// The ground spans x from -2 to 2 and y from -0.5 to 0.5, and the sensor starts well clear of it
// at x = 10. The order of the members matters: the boxes need rt, and the recorders are added to
// the objects of the boxes.
struct TriggerFixture : ::testing::Test {
    Runtime rt;
    BoxCollider2D* ground = AddBox(rt, "Ground", {0, 0}, {4, 1});
    BoxCollider2D* sensor = AddBox(rt, "Sensor", {10, 0}, {1, 1}, /*trigger*/ true);
    TriggerRecorder* groundLog = ground->GameObject().AddComponent<TriggerRecorder>();
    TriggerRecorder* sensorLog = sensor->GameObject().AddComponent<TriggerRecorder>();

    void MoveSensor(Vector2 p) { sensor->GetTransform().SetPosition(p); }
};

// The step that finds a new overlap delivers Enter and Stay together, while the step that finds it
// gone delivers Exit without a last Stay. Both sides hear the same events, each naming the other
// object.
TEST_F(TriggerFixture, KinematicTriggerMovedByItsTransformEntersStaysAndExits) {
    rt.Step();
    EXPECT_EQ(sensorLog->Take(), Log{});
    MoveSensor({2, 0});  // overlaps the ground's right half
    rt.Step();
    EXPECT_EQ(sensorLog->Take(), (Log{"Enter Ground", "Stay Ground"}));
    EXPECT_EQ(groundLog->Take(), (Log{"Enter Sensor", "Stay Sensor"}));
    // Moving within the overlap must not count as a new contact, so two steps give two Stays and
    // no second Enter.
    MoveSensor({1.5f, 0.2f});
    rt.Step();
    rt.Step();
    EXPECT_EQ(sensorLog->Take(), (Log{"Stay Ground", "Stay Ground"}));
    EXPECT_EQ(groundLog->Take(), (Log{"Stay Sensor", "Stay Sensor"}));
    MoveSensor({10, 0});
    rt.Step();
    EXPECT_EQ(sensorLog->Take(), Log{"Exit Ground"});
    EXPECT_EQ(groundLog->Take(), Log{"Exit Sensor"});
    rt.Step();
    EXPECT_EQ(sensorLog->Take(), Log{});
}

// At x = 2.5 the sensor's left edge is exactly 2, where the ground ends, and nothing may be
// reported. At 2.499 the edge is 1.999 and the overlap counts.
TEST_F(TriggerFixture, TouchingEdgeToEdgeIsNotAnOverlap) {
    struct Case {
        float x;  // sensor centre; the ground ends at 2, the sensor is 1 wide
        bool overlaps;
    } cases[] = {{2.5f, false}, {2.499f, true}, {2.5001f, false}, {-2.5f, false}, {-2.499f, true}};
    for (const Case& c : cases) {
        // Takes the sensor away and drops the Exit this may cause, so that each case starts
        // without a contact and with an empty log.
        MoveSensor({10, 0});
        rt.Step();
        sensorLog->Take();
        MoveSensor({c.x, 0});
        rt.Step();
        EXPECT_EQ(!sensorLog->Take().empty(), c.overlaps) << "x = " << c.x;
    }
    // Corner to corner.
    MoveSensor({10, 0});
    rt.Step();
    sensorLog->Take();
    // The sensor's lower left corner, (2.5 - 0.5, 1 - 0.5), falls on the ground's upper right
    // corner at (2, 0.5).
    MoveSensor({2.5f, 1});
    rt.Step();
    EXPECT_EQ(sensorLog->Take(), Log{});
}

TEST_F(TriggerFixture, TwoNonDynamicObjectsMeetAndLevelGeometryPairsDoNot) {
    // A second static trigger lying on the ground: both are level geometry, so no contact.
    BoxCollider2D* coin = AddBox(rt, "Coin", {0, 0}, {1, 1}, true);
    auto* coinLog = coin->GameObject().AddComponent<TriggerRecorder>();
    // A kinematic Body (not moved by anything) meeting the coin.
    BoxCollider2D* walker = AddBox(rt, "Walker", {0.5f, 0});
    // The Body takes the walker out of the level geometry, so it can meet the coin although
    // neither of them is dynamic or has moved.
    walker->GameObject().AddComponent<Body>()->isKinematic = true;
    rt.Step();
    // The coin also lies on the ground, so an "Enter Ground" here would mean that two pieces of
    // level geometry had been paired.
    EXPECT_EQ(coinLog->Take(), (Log{"Enter Walker", "Stay Walker"}));
    EXPECT_EQ(groundLog->Take(), Log{});  // the walker is no trigger, and the coin is level geometry
}

// Switching a collider off ends its contacts within the call itself, with no step in between;
// Destroy waits for the end of the next step. The test goes through each way in turn and restores
// the overlap before the next.
TEST_F(TriggerFixture, ExitWhenDeactivatedDisabledOrDestroyed) {
    MoveSensor({2, 0});
    rt.Step();
    sensorLog->Take();
    groundLog->Take();

    sensor->GameObject().SetActive(false);
    EXPECT_EQ(groundLog->Take(), Log{"Exit Sensor"});
    EXPECT_EQ(sensorLog->Take(), Log{});  // its own components are inactive now
    sensor->GameObject().SetActive(true);
    rt.Step();
    EXPECT_EQ(groundLog->Take(), (Log{"Enter Sensor", "Stay Sensor"}));
    EXPECT_EQ(sensorLog->Take(), (Log{"Enter Ground", "Stay Ground"}));

    sensor->SetEnabled(false);
    EXPECT_EQ(groundLog->Take(), Log{"Exit Sensor"});
    EXPECT_EQ(sensorLog->Take(), Log{"Exit Ground"});  // the object is still active
    // The Exit has already been delivered, so the step after it must not send another.
    rt.Step();
    EXPECT_EQ(groundLog->Take(), Log{});
    sensor->SetEnabled(true);
    rt.Step();
    groundLog->Take();

    // From here on only groundLog is read, because sensorLog belongs to the object being
    // destroyed.
    sensor->GameObject().Destroy();
    rt.Step();  // Stay this frame; the object goes at the end of it
    EXPECT_EQ(groundLog->Take(), (Log{"Stay Sensor", "Exit Sensor"}));
    rt.Step();
    EXPECT_EQ(groundLog->Take(), Log{});
    EXPECT_EQ(PhysicsWorld::Of(rt.ActiveScene()).ContactCount(), 0u);
}

// Destroys or disables colliders from inside a trigger handler.
class Spoiler : public Component {
public:
    // Borrowed pointer, null for no victim. It must be cleared before the collider it names is
    // destroyed.
    Collider* victim = nullptr;
    bool destroyOther = false;
    int enters = 0;
    // Runs in the middle of event delivery, so the world's contacts change while it is still
    // handing out events.
    void OnTriggerEnter(Collider& other) override {
        ++enters;
        if (victim) victim->SetEnabled(false);
        if (destroyOther) other.GameObject().Destroy();
    }
};

// The sensor was created before "Second", so its Enter reaches the ground first. The handler then
// disables "Second" before its own Enter is due, and the recorder there gets an Exit with no Enter
// before it.
TEST_F(TriggerFixture, HandlersMayDisableOrDestroyCollidersDuringDelivery) {
    BoxCollider2D* second = AddBox(rt, "Second", {10, 0}, {1, 1}, true);
    auto* secondLog = second->GameObject().AddComponent<TriggerRecorder>();
    auto* spoiler = ground->GameObject().AddComponent<Spoiler>();
    spoiler->victim = second;
    MoveSensor({1, 0});
    second->GetTransform().SetPosition({-1, 0});
    rt.Step();
    // The first Enter the ground hears disables "Second": it leaves with an Exit and hears nothing more.
    EXPECT_EQ(spoiler->enters, 1);
    Log secondEvents = secondLog->Take();
    EXPECT_EQ(secondEvents, Log{"Exit Ground"});
    // From now on the handler destroys what enters instead of disabling it. Enabling "Second"
    // again makes a fresh contact, which brings the count of enters to 2.
    spoiler->victim = nullptr;
    spoiler->destroyOther = true;
    second->SetEnabled(true);
    rt.Step();
    EXPECT_EQ(spoiler->enters, 2);
    rt.Step();
    EXPECT_EQ(rt.ActiveScene().Find("Second"), nullptr);
    // Three steps give one Enter and three Stays: losing "Second" must not disturb the sensor's
    // own contact.
    EXPECT_EQ(sensorLog->Take(), (Log{"Enter Ground", "Stay Ground", "Stay Ground", "Stay Ground"}));
}

TEST_F(TriggerFixture, ContactOrderFollowsCreationOrder) {
    std::vector<BoxCollider2D*> coins;
    // The coins run from right to left, x = 20 down to 16, so sorting by position from the left
    // would put Coin4 first and fail the test.
    for (int i = 0; i < 5; ++i) coins.push_back(AddBox(rt, "Coin" + std::to_string(i), {20.0f - i, 0}, {0.5f, 0.5f}, true));
    MoveSensor({18, 0});
    // Six wide around x = 18, the sensor spans 15 to 21 and takes in all five coins in one step.
    sensor->size = {6, 1};
    rt.Step();
    EXPECT_EQ(sensorLog->Take(),
              (Log{"Enter Coin0", "Stay Coin0", "Enter Coin1", "Stay Coin1", "Enter Coin2", "Stay Coin2", "Enter Coin3",
                   "Stay Coin3", "Enter Coin4", "Stay Coin4"}));
}

// Resting at y = 1 the circle's lowest point is 1 - 0.5 = 0.5, level with the ground's top, which
// is no overlap. At 0.99 it reaches down to 0.49 and is one.
TEST_F(TriggerFixture, CircleTriggersUseTheirTrueRadius) {
    SceneObject* o = rt.ActiveScene().CreateObject("Ball");
    o->GetTransform().SetPosition({10, 10});
    auto* ball = o->AddComponent<CircleCollider2D>();
    ball->isTrigger = true;
    auto* ballLog = o->AddComponent<TriggerRecorder>();
    rt.Step();
    o->GetTransform().SetPosition({0, 1.0f});  // radius 0.5 resting exactly on the ground's top at 0.5
    rt.Step();
    EXPECT_EQ(ballLog->Take(), Log{});
    o->GetTransform().SetPosition({0, 0.99f});
    rt.Step();
    EXPECT_EQ(ballLog->Take(), (Log{"Enter Ground", "Stay Ground"}));
}

// Two runtimes live side by side, with "Player" as layer 8 in one and layer 3 in the other. Names
// shared between runs would make one of the lookups wrong.
TEST(LayerNames, EachRunReadsItsOwnProjectsNames) {
    Runtime a, b;
    a.content.MutableProject().layers[8] = "Player";
    b.content.MutableProject().layers[3] = "Player";
    EXPECT_EQ(LayerMask::NameToLayer(a, "Player"), 8);
    EXPECT_EQ(LayerMask::GetMask(b, {"Player"}), 1u << 3);
    EXPECT_EQ(LayerMask::LayerToName(b, 8), "");
    EXPECT_EQ(LayerMask::NameToLayer(b, ""), -1) << "unused layers have no name to find";
}

TEST(TriggerMatrix, LayersThatDoNotCollideMakeNoContacts) {
    Runtime rt;
    auto& project = rt.content.MutableProject();
    project.layers[8] = "Player";
    project.layers[9] = "Coins";
    project.layers[10] = "Ghosts";
    project.MutableRaw()["physics"] = nlohmann::json::parse(R"({"collisionMatrix": {"Ghosts": ["Player"]},
                                                      "ignoreCollisions": [["Player", "Coins"]]})");
    auto& physics = PhysicsWorld::Of(rt.ActiveScene());
    // The row for "Ghosts" lists only "Player", so Ghosts and Coins pass through each other, and
    // ignoreCollisions parts Player and Coins. Coins and layer 0 appear together in neither, so
    // they still collide. The pairs are asked for in the opposite order to the JSON: the matrix
    // works both ways.
    EXPECT_TRUE(physics.Matrix().Collides(8, 10));
    EXPECT_FALSE(physics.Matrix().Collides(9, 10));
    EXPECT_FALSE(physics.Matrix().Collides(9, 8));
    EXPECT_TRUE(physics.Matrix().Collides(9, 0));
    EXPECT_EQ(LayerMask::GetMask(rt, {"Player", "Coins"}), (1u << 8) | (1u << 9));
    EXPECT_EQ(LayerMask::NameToLayer(rt, "Ghosts"), 10);

    BoxCollider2D* player = AddBox(rt, "Player", {0, 0}, {1, 1}, false, 8);
    player->GameObject().AddComponent<Body>()->isKinematic = true;
    auto* log = player->GameObject().AddComponent<TriggerRecorder>();
    AddBox(rt, "Coin", {0.5f, 0}, {1, 1}, true, 9);
    AddBox(rt, "Ghost", {-0.5f, 0}, {1, 1}, true, 10);
    AddBox(rt, "Door", {0, 0.5f}, {1, 1}, true, 0);
    rt.Step();
    // All three triggers overlap the player. The coin was made first but is missing, as its layer
    // is parted from the player's; the other two follow in creation order.
    EXPECT_EQ(log->Take(), (Log{"Enter Ghost", "Stay Ghost", "Enter Door", "Stay Door"}));
}

TEST(TriggerMatrix, ProjectFaultsNameTheFileAndPath) {
    // Has to exist before the world reads the project, or the messages checked below would be
    // missed.
    LogCapture capture;
    Runtime rt;
    rt.content.MutableProject().MutableRaw()["physics"] =
        nlohmann::json::parse(R"({"collisionMatrix": {"Default": ["Nowhere", 3]}, "gravity": "down"})");
    auto& physics = PhysicsWorld::Of(rt.ActiveScene());
    // Both entries in the row for "Default" are bad, so the row ends up allowing nothing, not even
    // Default with itself.
    EXPECT_FALSE(physics.Matrix().Collides(0, 0));  // the bad entries are skipped; the rest holds
    EXPECT_TRUE(capture.Contains("project.json: /physics/collisionMatrix/Default/0: unknown layer \"Nowhere\""));
    EXPECT_TRUE(capture.Contains("project.json: /physics/collisionMatrix/Default/1: expected a layer name"));
    EXPECT_TRUE(capture.Contains("project.json: /physics/gravity: expected [x, y]"));
    // An unusable gravity value leaves the default in place.
    EXPECT_FLOAT_EQ(physics.Gravity().y, -9.81f);
}

}  // namespace
}  // namespace engine
