#pragma once
// The stand-in for textures that could not be loaded: a magenta and black checker, loud on purpose.
#include <cstdint>
#include <vector>

namespace engine {

inline constexpr int kPlaceholderSize = 16;  // pixels per side; checks of 4×4 pixels

/// kPlaceholderSize² pixels packed 0xRRGGBBAA, row by row from the top.
std::vector<uint32_t> PlaceholderPixels();

}  // namespace engine
