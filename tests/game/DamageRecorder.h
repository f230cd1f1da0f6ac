#pragma once
// A stand-in for anything that can be hurt: records every hit it takes.
#include "game/common/EngineTypes.h"
#include "game/common/ICanTakeDamage.h"

#include <vector>

namespace game::test {

class DamageRecorder : public Component, public ICanTakeDamage {
public:
    struct Hit {
        float damage;
        Vector2 force;
        SceneObject* instigator;
        Vector2 hitPoint;
    };
    void TakeDamage(float damage, Vector2 force, SceneObject* instigator, Vector2 hitPoint) override {
        hits.push_back({damage, force, instigator, hitPoint});
    }
    std::vector<Hit> hits;
};

}  // namespace game::test
