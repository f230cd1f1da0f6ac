#pragma once
// A one-shot trigger: when the player enters it, the camera can no longer show anything left of or below
// this object's position.
#include "game/common/EngineTypes.h"

namespace game {

class ResetBoundCamera : public Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
