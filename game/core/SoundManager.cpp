/*
 * Plays sound through two audio sources on one object, one for music and one for effects. Awake
 * makes both and sets Instance, which the static calls go through, so a sound asked for before
 * that is dropped. The static play calls look at a stored switch first; PlaySound then tells by
 * the source whether to replace the music clip or play a one-shot.
 */
#include "game/core/SoundManager.h"

#include "engine/audio/AudioClipField.h"
#include "engine/audio/AudioSource.h"
#include "engine/services/Device.h"
#include "game/core/Prefs.h"

namespace game {
namespace {
// The stored number is inverted: 0 means on, and so does a key that was never stored, while any
// other number means off.
bool SwitchOn(const SoundManager& manager, const char* key) { return Prefs(manager.GetRuntime()).GetInt(key, 0) == 0; }
}  // namespace

void SoundManager::Awake() {
    Instance = this;
    musicAudio = GameObject().AddComponent<engine::AudioSource>();
    soundFx = GameObject().AddComponent<engine::AudioSource>();
}

// Awake must have run first, because musicAudio is dereferenced here and the static calls below
// need Instance.
void SoundManager::OnEnable() {
    if (SwitchOn(*this, "IsMusicSFXEnabled")) {
        // Looping before the start: the device then loops the clip itself, with no gap at the seam.
        musicAudio->loop = true;
        PlayMusic(musicsGame, musicsGameVolume);
        SetMusicVolume(0.5f);
    } else {
        SetMusicVolume(0);
    }
}

void SoundManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SoundManager::Describe(Describer& d) {
    d.Field("musicsGame", musicsGame)
        .Field("musicsGameVolume", musicsGameVolume)
        .Field("soundClick", soundClick)
        .Field("soundGamefinish", soundGamefinish)
        .Field("soundGameover", soundGameover)
        .Field("soundReward", soundReward);
}

void SoundManager::PlaySfx(const engine::AudioClip* clip) {
    if (Instance && SwitchOn(*Instance, "IsSoundSFXEnabled")) Instance->PlaySound(clip, Instance->soundFx);
}

void SoundManager::PlaySfx(const engine::AudioClip* clip, float volume) {
    if (Instance && SwitchOn(*Instance, "IsSoundSFXEnabled")) Instance->PlaySound(clip, Instance->soundFx, volume);
}

void SoundManager::PlayMusic(const engine::AudioClip* clip) {
    if (Instance && SwitchOn(*Instance, "IsMusicSFXEnabled")) Instance->PlaySound(clip, Instance->musicAudio);
}

void SoundManager::PlayMusic(const engine::AudioClip* clip, float volume) {
    if (Instance && SwitchOn(*Instance, "IsMusicSFXEnabled")) Instance->PlaySound(clip, Instance->musicAudio, volume);
}

void SoundManager::PlayVibration() {
    // Without an Instance neither the switch nor the device can be reached, and only the log line
    // remains. The line is also written when the runtime has no device.
    if (Instance && !SwitchOn(*Instance, "IsVibrationEnabled")) return;
    if (Instance)
        if (const engine::Device* device = Instance->GetRuntime().device) device->Vibrate();
    Log::Info("Vibration is playing....");
}

// With no manager or source the music reads as 0 but the effects in SoundVolume as 1, so callers
// can't tell a missing manager from a real volume.
float SoundManager::MusicVolume() { return Instance && Instance->musicAudio ? Instance->musicAudio->Volume() : 0; }
void SoundManager::SetMusicVolume(float volume) {
    if (Instance && Instance->musicAudio) Instance->musicAudio->SetVolume(volume);
}
float SoundManager::SoundVolume() { return Instance && Instance->soundFx ? Instance->soundFx->Volume() : 1; }
void SoundManager::SetSoundVolume(float volume) {
    if (Instance && Instance->soundFx) Instance->soundFx->SetVolume(volume);
}

void SoundManager::PlaySound(const engine::AudioClip* clip, engine::AudioSource* audioOut) {
    PlaySound(clip, audioOut, 1);
}

void SoundManager::PlaySound(const engine::AudioClip* clip, engine::AudioSource* audioOut, float volume) {
    if (!clip || !audioOut) return;
    // Anything but the music source gets a one-shot at the given volume; the music source has its
    // clip replaced and started instead.
    if (audioOut != musicAudio) {
        audioOut->PlayOneShot(clip, volume);
        return;
    }
    // Music takes no volume of its own: MusicVolume rules it.
    audioOut->clip = clip;
    audioOut->Play();
}

}  // namespace game
