#pragma once
// A picture of a whole level for its author: every tile at 1 screen pixel per art pixel (or a whole
// multiple), the scenery as the camera would show it, and drawn over it the enemies (red boxes), items and
// blocks (yellow), checkpoints (green lines), the finish flag (white line), the player's start (blue) and
// the path of the level's recorded run (pink).
#include "engine/core/Math.h"
#include "engine/core/Result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct LevelPictureRequest {
    std::string contentRoot;
    std::string scene;        ///< a Tiled level of the build list
    std::string output;       ///< PNG file to write
    std::string replaysDir;   ///< "<map file name>.replay" there gives the path; none: no path
    int scale = 1;            ///< 1 to 8
};

struct LevelPicture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  ///< 0xRRGGBBAA, row by row from the top
};

/// Writes the picture to the request's output file and gives it, or why not.
engine::Result<LevelPicture> RenderLevelPicture(const LevelPictureRequest& request);

}  // namespace game
