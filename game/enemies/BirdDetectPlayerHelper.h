#pragma once
// A trigger area that wakes its bird: the player entering it starts the chase (if the bird may chase and is
// alive). Leaving the area does not stop it.
#include "game/common/EngineTypes.h"

namespace engine {
class Collider;
}

namespace game {

class BirdAI;

class BirdDetectPlayerHelper : public Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void Describe(Describer& d) override;

    Ref<BirdAI> bird;  ///< required (a handle: the bird may be destroyed first)
};

}  // namespace game
