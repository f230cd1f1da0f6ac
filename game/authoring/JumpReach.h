#pragma once
// How far a character carries across a hole: the jump fields of its template, played through the same
// per-frame motion the player uses (full run speed, a full ground jump, each air jump at the moment that
// carries furthest), back down to the height it left from.
#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace engine {
class ContentLibrary;
struct Template;
}  // namespace engine

namespace game {

/// Defaults as the Player component's.
struct JumpFields {
    float moveSpeed = 3;
    float maxJumpHeight = 3;
    float minJumpHeight = 1;
    float timeToJumpApex = 0.4f;
    int numberOfJumpMax = 1;  ///< the ground jump included (air jumps beyond two are not counted)
};

/// The Player component's jump fields in a character template (the component's defaults where it sets
/// none); a failure when the template has no Player component.
engine::Result<JumpFields> ReadJumpFields(engine::ContentLibrary& content, const engine::Template& character);

/// Horizontal distance, in units, from take-off to landing at the take-off height.
float JumpReach(const JumpFields& jump);

}  // namespace game
