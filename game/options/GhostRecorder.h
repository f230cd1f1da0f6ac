#pragma once
// Keeps the input of the run being played, for the ghost of a best run: what the player asked for in
// each frame of play (paused frames do not count), in the replay format with the default keys (A, D and S
// held while moving left, right or down; Space from a jump to its release; F and X for one frame per shot
// and strike), whatever keys, pad or touch buttons gave it.
#include "engine/input/Replay.h"
#include "game/common/EngineTypes.h"
#include "game/player/Player.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class GhostRecorder : public Component {
public:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Describe(Describer&) override {}

    /// The run so far, as replay text.
    std::string Tape() const { return recorder ? recorder->ToText() : std::string(); }
    /// Where the character stood when play began.
    Vector2 StartPosition() const { return start; }

private:
    void Set(engine::Key key, bool down);

    Player* player = nullptr;
    std::unique_ptr<engine::ReplayRecorder> recorder;
    std::vector<Player::Command> asked;  ///< commands since the last recorded frame
    bool held[engine::KeyCount] = {};
    Vector2 start;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace game
