#pragma once
// Shuts the player into a boss arena: once the player enters this trigger area, TheGate slides to the area's
// own place at a fixed 0.1 units per frame and stays there; it never opens again.
#include "game/common/EngineTypes.h"

namespace engine {
class Collider;
}

namespace game {

class CloseGateBoss : public Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;
    void Describe(Describer& d) override;

    bool IsClosing() const { return close; }

    SceneObject* TheGate = nullptr;  ///< required: the gate that closes

    /// Units the gate travels in one frame, whatever the frame time.
    static constexpr float stepPerFrame = 0.1f;

private:
    bool close = false;
};

}  // namespace game
