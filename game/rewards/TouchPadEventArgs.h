#pragma once
// What a touch dispatcher message carries. The colliders and the target are valid for the frame of the
// message only.
#include "game/common/EngineTypes.h"

#include <vector>

namespace engine {
class Collider;
}

namespace game {

class TouchPadMessageTarget;

struct TouchPadEventArgs {
    enum class Phase { Began, Moved, Ended };

    Vector2 screenPosition;  ///< pixels, origin top left
    Vector3 worldPosition;
    Vector2 delta;  ///< screen pixels since the last message of this touch
    Phase phase = Phase::Began;
    std::vector<engine::Collider*> hits;  ///< under the touch, nearest first
    TouchPadMessageTarget* firstSelected = nullptr;
};

}  // namespace game
