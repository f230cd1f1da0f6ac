#pragma once
// A headless scene with level geometry and ray-cast movers built in code.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/player/Controller2D.h"
#include "game/player/Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::test {

constexpr int kMoverGroundLayer = 0;
constexpr int kMoverLayer = 3;  // not in the movers' collision mask, so they never see themselves

class MoverScene : public ::testing::Test {
protected:
    MoverScene() {
        rt.input = &keys;
        rt.audio = &audio;
    }

    engine::Scene& SceneRef() { return rt.ActiveScene(); }

    /// A solid box whose centre is `center`.
    engine::SceneObject* Box(Vector2 center, Vector2 size, const char* tag = "Untagged") {
        auto* o = SceneRef().CreateObject("Box");
        o->tag = tag;
        o->layer = kMoverGroundLayer;
        o->GetTransform().SetPosition(Vector3(center.x, center.y, 0));
        o->AddComponent<engine::BoxCollider2D>()->size = size;
        return o;
    }

    /// A solid polygon from world points (the object sits at the origin).
    engine::SceneObject* Polygon(std::vector<Vector2> points) {
        auto* o = SceneRef().CreateObject("Slope");
        o->layer = kMoverGroundLayer;
        auto* poly = o->AddComponent<engine::PolygonCollider2D>();
        poly->points = std::move(points);
        return o;
    }

    /// A ramp rising to the right from (footX, 0) at `degrees`, `width` wide, with flat ground left of it.
    void RampUpRight(float footX, float degrees, float width = 4) {
        float h = std::tan(degrees * math::Deg2Rad) * width;
        Polygon({{footX, 0}, {footX + width, 0}, {footX + width, h}});
        Box({footX - 5, -0.5f}, {10, 1});
    }

    /// A box mover whose bottom-left corner is `bottomLeft`. The first frame runs its Start.
    Controller2D* Mover(Vector2 bottomLeft, Vector2 size = {1, 1}) {
        auto* o = SceneRef().CreateObject("Mover");
        o->layer = kMoverLayer;
        o->AddComponent<engine::BoxCollider2D>()->size = size;
        auto* c = o->AddComponent<Controller2D>();
        c->collisionMask = engine::LayerMask::Of(kMoverGroundLayer);
        PlaceBottomLeft(*o, bottomLeft, size);
        return c;
    }

    /// A 0.8 × 1 character whose bottom-left corner is `bottomLeft`; it starts on the next frame.
    Player* MakePlayer(Vector2 bottomLeft) {
        auto* o = SceneRef().CreateObject("Player");
        o->tag = "Player";
        o->layer = kMoverLayer;
        o->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 1};
        o->AddComponent<Controller2D>()->collisionMask = engine::LayerMask::Of(kMoverGroundLayer);
        o->AddComponent<engine::Animator>();
        auto* p = o->AddComponent<Player>();
        PlaceBottomLeft(*o, bottomLeft, {0.8f, 1});
        return p;
    }

    static void PlaceBottomLeft(engine::SceneObject& o, Vector2 bottomLeft, Vector2 size) {
        o.GetTransform().SetPosition(Vector3(bottomLeft.x + size.x / 2, bottomLeft.y + size.y / 2, 0));
    }

    static Vector2 Pos(const Component& c) { return c.GetTransform().Position().XY(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            keys.BeginFrame();
            rt.Step();
        }
    }
    void Press(engine::Key k) {
        keys.BeginFrame();
        keys.SetKey(k, true);
        rt.Step();
    }
    void Release(engine::Key k) {
        keys.BeginFrame();
        keys.SetKey(k, false);
        rt.Step();
    }

    // Outlive the runtime, whose teardown still reaches them.
    engine::InputState keys;
    engine::NullAudioDevice audio;
    engine::AudioClip slideClip{"slide", std::vector<int16_t>(441, 0)};
    engine::AudioClip hurtClip{"hurt", std::vector<int16_t>(441, 0)};
    engine::Runtime rt;
};

}  // namespace game::test
