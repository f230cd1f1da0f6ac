#pragma once
// Keeps its object at an offset from a target (by default the main camera) on the chosen axes; the
// other axis and z stay its own.
#include "game/common/EngineTypes.h"

namespace game {

class FollowObject : public Component {
public:
    void Start() override;
    void Update() override;
    void Describe(Describer& d) override;

    SceneObject* target = nullptr;  ///< the main camera's object when unset
    Vector2 offset;
    bool followX = true;
    bool followY = true;

private:
    /// The target as a handle, so a destroyed target is noticed instead of followed.
    Ref<SceneObject> followed;
};

}  // namespace game
