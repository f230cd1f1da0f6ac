#pragma once
// The wheel's pointer: its flapping animation calls Hithandler() each time it strikes a peg, which clicks
// (unless the click still sounds, or sound effects are off).
#include "game/common/EngineTypes.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class PointerBehavior : public Component {
public:
    const engine::AudioClip* pointerHit = nullptr;
    engine::AudioSource* audioSource = nullptr;

    void Start() override;
    void Describe(Describer& d) override;

    void Hithandler();
    int HitCount() const { return hits; }

private:
    int hits = 0;
};

}  // namespace game
