#pragma once
// The level checker: loads a level of the build list headlessly and lists what would spoil it for a
// player — content the game does not know, checkpoints too far apart, holes wider than the weakest
// character can jump, no way to finish, a timer too tight for the level's recorded run, or a recorded
// run that no longer finishes it.
#include "engine/scene/Content.h"

#include <string>
#include <vector>

namespace game {

struct LevelCheckRules {
    float firstCheckpointWithin = 10;  ///< units from the player's start
    float checkpointSpacing = 40;      ///< units between checkpoints, and from the last one to the flag
    float timerSpare = 1.0f / 3;       ///< share of the timer the recorded run must leave
};

struct LevelReport {
    engine::SceneEntry level;
    std::vector<std::string> problems;  ///< one line each, without the level's name
    float weakestReach = 0;             ///< units (0 when the level did not load)
    int replaySecondsUsed = -1;         ///< seconds of the countdown the recorded run used (−1: none ran)
};

/// Levels are the Tiled maps of the build list.
std::vector<engine::SceneEntry> BuildListLevels(const engine::ProjectSettings& project);

/// Checks one level; `replaysDir` holds "<map file name>.replay" for each level.
LevelReport CheckLevel(const std::string& contentRoot, const engine::SceneEntry& level, const std::string& replaysDir,
                       const LevelCheckRules& rules = {});

}  // namespace game
