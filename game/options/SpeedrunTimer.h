#pragma once
// The level's own clock for speedruns: game time while the level is played (paused, dead or finished, it
// stands still), on the HUD to the hundredth when the timer is switched on. A finish faster than the
// stored best time of the level becomes the new best, unless an assist was on at any moment of the run; the
// run's input (a GhostRecorder on the same object) is kept with it for the ghost.
#include "game/common/EngineTypes.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class SpeedrunTimer : public Component {
public:
    void Start() override;
    void Update() override;
    void Describe(Describer& d) override;

    /// The HUD label; hidden while the timer is switched off.
    engine::Text* label = nullptr;

    float Elapsed() const { return elapsed; }
    /// An assist was on at some point of this run.
    bool Assisted() const { return assisted; }

private:
    void Finish();

    std::string level;
    float elapsed = 0;
    bool assisted = false;
    bool finished = false;
};

}  // namespace game
