#pragma once
// Reads an animation state machine from JSON:
//
//   { "parameters": [ { "name": "speed", "type": "Float", "default": 0 },
//                     { "name": "isGrounded", "type": "Bool", "default": true },
//                     { "name": "jump", "type": "Trigger" } ],
//     "clips": {
//       "Run":  { "atlas": "art/player.atlas.json", "frames": { "prefix": "player_run_", "count": 6 },
//                 "frameRate": 12, "loop": true,
//                 "events": [ { "time": 0.25, "function": "Footstep" } ] },
//       "Pop":  { "length": 0.5, "loop": false,
//                 "tracks": { "scale": [ { "time": 0, "value": [1, 1] }, { "time": 0.5, "value": [2, 2] } ],
//                             "position": [...], "rotation": [ { "time": 0, "value": 0 } ], "alpha": [...] } } },
//     "states": { "Idle": { "clip": "Idle", "speed": 1 }, "Run": { "clip": "Run" } },
//     "defaultState": "Idle",
//     "transitions": [
//       { "from": "Idle", "to": "Run", "conditions": [ { "parameter": "speed", "mode": "Greater", "threshold": 0.1 } ] },
//       { "from": "Any State", "to": "Jump", "conditions": [ { "parameter": "jump" } ] },
//       { "from": "Land", "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0 } ] }
//
// "frames" is a list of region names or a prefix and a count. A clip lasts "length" seconds when given,
// else its frames at its frame rate, else its last keyframe or event. Condition modes: Greater and Less
// (floats), True and False (bools), Trigger (triggers); the mode may be left out for bools (True) and
// triggers. Transitions are tried in file order, Any State ones first. Every size is bounded.
#include "engine/anim/AnimatorController.h"
#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace engine {

/// The controller described by `document`, or one message naming `file` and the JSON path of the fault.
Result<std::shared_ptr<const AnimatorController>> ReadAnimatorController(const nlohmann::json& document,
                                                                         const std::string& file);

}  // namespace engine
