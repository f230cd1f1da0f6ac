#pragma once
// Small pieces the level objects share: who touched them, effect copies and the white score text.
#include "game/common/EngineTypes.h"

#include <string>

namespace engine {
class AudioClip;
class Collider;
}  // namespace engine

namespace game {

class Player;

/// The player component on the object of a touching collider, or null for any other collider.
Player* PlayerOf(const engine::Collider& other);

/// A copy of `effect` at a world position, not tracked afterwards; null (with an error line) when it
/// cannot be made, and null without a word when `effect` is unset.
SceneObject* SpawnEffect(Scene& scene, const Template* effect, Vector3 position, float rotation);

/// Rising white text at a world point through the game manager; nothing when the scene has none.
void ShowWhiteText(const std::string& text, Vector2 positon);

/// Plays a one-shot through the sound manager (which honours the sound switch).
void PlaySound(const engine::AudioClip* clip, float volume);

}  // namespace game
