#include "game/core/SoundManager.h"

#include "engine/reflect/Describer.h"
#include "game/core/Prefs.h"

namespace game {

void SoundManager::Awake() { Instance = this; }

void SoundManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SoundManager::Describe(Describer&) {}

void SoundManager::PlaySfx(const engine::AudioClip* clip) { PlaySfx(clip, 1.0f); }

void SoundManager::PlaySfx(const engine::AudioClip* clip, float volume) {
    if (!Instance || Prefs().GetInt("IsSoundSFXEnabled", 0) != 0) return;
    Instance->PlaySound(clip, volume);
}

void SoundManager::PlaySound(const engine::AudioClip* clip, float volume) {
    if (!clip) return;
    played.push_back({clip, soundVolume * volume});
}

}  // namespace game
