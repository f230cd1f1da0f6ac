#pragma once
// The text form of one input event in a replay file (see Replay.h for the whole format).
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/InputEvent.h"

namespace engine::replay_format {

/// Appends the event's token ("K+Space", "P~1@10.5,20", "A0:LeftX=-0.75") to `out`.
void AppendToken(const InputEvent& e, std::string& out);
/// Parses one token; on failure returns nothing and sets `error` to a reason without file or line.
std::optional<InputEvent> ParseToken(std::string_view token, std::string& error);

}  // namespace engine::replay_format
