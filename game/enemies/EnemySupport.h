#pragma once
// Small helpers shared by the enemies and the shots: template copies, the points reward with its floating
// text, the collider switch and animation triggers named in content.
#include "game/common/EngineTypes.h"

#include <string>

namespace engine {
class Animator;
}

namespace game {

/// A copy of `tmpl` at a world position and rotation, or null (with one logged line naming `what`) when the
/// copy fails. A null template makes nothing and logs nothing.
SceneObject* SpawnCopy(Scene& scene, const Template* tmpl, Vector3 position, float rotation, const char* what);

/// The golden yellow of the "+points" floating text.
constexpr Color kPointsTextColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

/// Adds `points` through the game manager and shows "+points" at `where`; 0 points do nothing.
void GivePoints(int points, Vector2 where);

/// Enables or disables every box collider, then every circle collider, on `object` itself.
void SetBoxAndCircleCollidersEnabled(SceneObject& object, bool enabled);

/// Sets the trigger `name` when the animator is present and the name is not "n/a".
void SetNamedTrigger(engine::Animator* animator, const std::string& name);

}  // namespace game
