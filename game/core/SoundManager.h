#pragma once
// Plays the scene's music and every one-shot sound and makes the device vibrate, honouring the stored
// switches "IsSoundSFXEnabled", "IsMusicSFXEnabled" and "IsVibrationEnabled" (0 = on), read at every call.
#include "game/common/EngineTypes.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class SoundManager : public Component {
public:
    static inline SoundManager* Instance = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Describe(Describer& d) override;

    static void PlaySfx(const engine::AudioClip* clip);
    static void PlaySfx(const engine::AudioClip* clip, float volume);
    static void PlayMusic(const engine::AudioClip* clip);
    static void PlayMusic(const engine::AudioClip* clip, float volume);
    static void PlayVibration();

    /// The volume of the music source; the settings screen turns it to 0.5 or 0.
    static float MusicVolume();
    static void SetMusicVolume(float volume);
    /// The volume of the effects source (1 unless changed).
    static float SoundVolume();
    static void SetSoundVolume(float volume);

    const engine::AudioClip* musicsGame = nullptr;
    float musicsGameVolume = 0.5f;
    const engine::AudioClip* soundClick = nullptr;
    const engine::AudioClip* soundGamefinish = nullptr;
    const engine::AudioClip* soundGameover = nullptr;
    const engine::AudioClip* soundReward = nullptr;
    engine::AudioSource* musicAudio = nullptr;
    engine::AudioSource* soundFx = nullptr;

    void PlaySound(const engine::AudioClip* clip, engine::AudioSource* audioOut);
    void PlaySound(const engine::AudioClip* clip, engine::AudioSource* audioOut, float volume);
};

}  // namespace game
