/*
 * Gathers the helpers that level objects call when they are touched: finding the player, copying
 * an effect, showing text and playing a sound. They keep no state, and the scene or the managers
 * do the work.
 */
#include "game/level/LevelObjectSupport.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/player/Player.h"

namespace game {

Player* PlayerOf(const engine::Collider& other) { return other.GameObject().GetComponent<Player>(); }

SceneObject* SpawnEffect(Scene& scene, const Template* effect, Vector3 position, float rotation) {
    if (!effect) return nullptr;
    std::string error;
    SceneObject* copy = engine::SceneLoader::Instantiate(scene, *effect, position, rotation, nullptr, error);
    // The null result is still returned after the log line, so a caller must test it before use.
    if (!copy) Log::Error("cannot create a copy of {}: {}", Log::Escape(effect->path), error);
    return copy;
}

void ShowWhiteText(const std::string& text, Vector2 positon) {
    if (GameManager::Instance) GameManager::Instance->ShowFloatingText(text, positon, Color{1, 1, 1, 1});
}

void PlaySound(const engine::AudioClip* clip, float volume) { SoundManager::PlaySfx(clip, volume); }

}  // namespace game
