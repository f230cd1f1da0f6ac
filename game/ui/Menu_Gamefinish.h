#pragma once
// The level-complete screen: counts the seconds left on the level timer down to zero, one second per
// step with a tick, adding one point per second to the shown score (the bonus is only shown, never
// stored), then shows its buttons. It counts the first time it is shown in a scene.
#include "game/common/EngineTypes.h"

namespace engine {
class AudioClip;
class Text;
}  // namespace engine

namespace game {

class Menu_Gamefinish : public Component {
public:
    void Awake() override;
    void Start() override;
    void Describe(Describer& d) override;

    /// One counting step after `time` seconds; the next step is started from it.
    Sequence Counting(float time);

    engine::Text* scoreText = nullptr;
    engine::Text* timerText = nullptr;
    SceneObject* Buttons = nullptr;
    SceneObject* Next = nullptr;
    const engine::AudioClip* soundCouting = nullptr;
    float soundCoutingVolume = 0.5f;
    float countingSpeed = 0.5f;
    int score = 0;
    int timer = 0;

private:
    float StepWait() const;
};

}  // namespace game
