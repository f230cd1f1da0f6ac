#pragma once
// The area under a hanging monster: every entry of the player drops it (its body turns dynamic).
#include "game/common/EngineTypes.h"

namespace engine {
class AudioClip;
class Body;
}  // namespace engine

namespace game {

class DetectMonsterFalling : public Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void Describe(Describer& d) override;

    Ref<engine::Body> monsterIV;  ///< required: the hanging monster's body (a handle: it may be destroyed first)
    const engine::AudioClip* soundShowUp = nullptr;
};

}  // namespace game
