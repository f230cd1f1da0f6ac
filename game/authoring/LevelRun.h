#pragma once
// Plays a level's recorded run headlessly and tells how it went: whether and when it finished, the time
// left on the level's clock then, deaths, and where the player went.
#include "engine/core/Math.h"
#include "engine/core/Result.h"

#include <string>
#include <vector>

namespace engine { class ReplayPlayer; }

namespace game {

struct LevelRunOutcome {
    bool finished = false;
    int finishFrame = -1;    ///< the frame the level was finished in
    int timer = 0;           ///< the level's countdown at its start, in seconds
    int timeLeft = 0;        ///< the countdown when the level was finished (or when the run ended)
    int deaths = 0;
    std::string lastState;   ///< the game's state when the run ended ("Playing", "Dead", …)
    engine::Vector2 lastPosition;
    /// The player's feet, one point per frame while the level was being played (deaths break the line:
    /// a point after a death starts a new piece).
    std::vector<std::vector<engine::Vector2>> path;
};

/// Loads `scene` from `contentRoot` and feeds it the replay's input frame by frame until it ends or the
/// level is finished; a failure when the scene does not load.
engine::Result<LevelRunOutcome> RunLevelReplay(const std::string& contentRoot, const std::string& scene,
                                               const engine::ReplayPlayer& replay);

}  // namespace game
