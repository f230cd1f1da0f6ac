#pragma once
// Reads a PNG's size from its header without decoding it.
#include <optional>
#include <string>

namespace engine {

struct PngSize {
    int width = 0, height = 0;
};

/// The size in the file's IHDR chunk; nothing when the file is missing or is not a PNG.
std::optional<PngSize> ReadPngSize(const std::string& path);

}  // namespace engine
