#pragma once
// The program's level-author modes: --check and --render-level run instead of the game.
#include "engine/app/AppOptions.h"

namespace game {

/// `skipjack --check [LEVEL]`: one line per problem on standard output, then a summary line; 0 when no
/// level has a problem, 1 when one has, 2 for an unknown level.
int RunLevelCheckCommand(const engine::AppOptions& options);

/// `skipjack --scene LEVEL --render-level FILE.png [--scale N]`: 0 when the picture was written.
int RunRenderLevelCommand(const engine::AppOptions& options);

/// Where the levels' recorded runs are: --replays, else tests/replays beside the content folder.
std::string ReplaysFolder(const engine::AppOptions& options);

}  // namespace game
