#pragma once
// Reading JSON content files. Every fault of every content reader is one line
// "file: /json/pointer: message"; these are the functions that read and parse the text and form
// that line, so each reader reports the same way.
#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// "file: /pointer: message" (the pointer "/" when empty).
std::string ContentErrorLine(std::string_view file, std::string_view pointer, std::string_view message);

/// Parses `text` as the content of `file`. Malformed text, numbers outside the range of a double
/// ("1e400") and nesting deeper than `maxDepth` are failures with the line above, never exceptions.
Result<nlohmann::json> ParseJsonText(std::string_view text, std::string_view file, size_t maxDepth = 512);

/// Reads at most `maxBytes` of the file at `fullPath` and parses it; messages name `file` ("file: cannot
/// open the file" when there is none to read, the line above for its JSON).
Result<nlohmann::json> ReadJsonFile(const std::string& fullPath, std::string_view file, size_t maxBytes,
                                    size_t maxDepth = 512);

}  // namespace engine
