#pragma once
// The special monsters' headless level (ground with its top at y = 0, the character at the origin, the game
// Playing) with bosses built in code: a kinematic body, an animator without a controller (a plain store of
// parameters, so triggers stay set until a test resets them) and a trigger box on the "Enemies" layer.
#include "engine/anim/Animator.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/enemies/HealthBarEnemy.h"
#include "tests/game/enemies/special/SpecialScene.h"

namespace game::test {

class BossScene : public SpecialScene {
protected:
    /// Frames that make up `seconds` of game time (rounded to the nearest frame).
    static int Frames(float seconds) { return int(seconds * 60 + 0.5f); }

    /// A boss of type T standing (feet) at `at`, its trigger box `size` wide and tall above the feet.
    template <class T> T* Boss(Vector2 at, Vector2 size = {2, 2.6f}) {
        auto* o = Thing("Boss", at, size, true);
        o->GetComponent<engine::BoxCollider2D>()->offset = Vector2(0, size.y / 2);
        o->AddComponent<engine::Body>()->isKinematic = true;
        o->AddComponent<engine::Animator>();
        return o->AddComponent<T>();
    }

    /// A health bar on an object of its own.
    HealthBarEnemy* Bar() { return SceneRef().CreateObject("Bar")->AddComponent<HealthBarEnemy>(); }

    static engine::Animator* Anim(const Component& c) { return c.GetComponent<engine::Animator>(); }
    /// True when the trigger was set since the last call (the call consumes it).
    static bool Fired(const Component& c, const char* trigger) {
        engine::Animator* a = Anim(c);
        bool set = a->IsTriggerSet(trigger);
        a->ResetTrigger(trigger);
        return set;
    }

    engine::Collider& HeroCollider() { return *hero->GetComponent<engine::BoxCollider2D>(); }

    /// Places the character at `at` (feet) facing right (+1) or left (-1), with velocity `v`.
    void PlaceHero(Vector2 at, float facing = 1, Vector2 v = {0, 0}) {
        hero->GetTransform().SetPosition(Vector3(at.x, at.y, 0));
        Vector3 s = hero->GetTransform().LocalScale();
        hero->GetTransform().SetLocalScale(Vector3(facing * std::fabs(s.x), s.y, s.z));
        player->velocity = Vector3(v.x, v.y, 0);
    }
};

}  // namespace game::test
