#pragma once
// A one-shot trigger area: the player's entry calls the parameterless method `message` on every component
// of each target that has one (how boss fights and spawners start), plays detectSound and switches the
// area off. With no targets it does nothing and stays.
#include "game/common/EngineTypes.h"

#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace game {

class DetectPlayerAndSendMessage : public Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void Describe(Describer& d) override;

    const engine::AudioClip* detectSound = nullptr;
    float detectSoundVolume = 0.5f;
    std::vector<Ref<SceneObject>> Targets;  ///< handles: a target destroyed since is skipped
    std::string message;  ///< the method called on the targets
};

}  // namespace game
