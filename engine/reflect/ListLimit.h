#pragma once
// The longest list a content file may give a field: the tiles of the largest map the Tiled reader accepts
// (4096 × 1024), so that every map it reads also loads.
#include <cstddef>

namespace engine {

inline constexpr size_t MaxListEntries = size_t{4096} * 1024;

}  // namespace engine
