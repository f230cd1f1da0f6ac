#pragma once
// Plays the scene's music and every one-shot sound, honouring the stored sound and music switches.
#include "game/common/EngineTypes.h"

#include <string>
#include <vector>

namespace engine { class AudioClip; }

namespace game {

class SoundManager : public Component {
public:
    static inline SoundManager* Instance = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Describe(Describer& d) override;

    /// A one-shot effect at SoundVolume (× volume), unless "IsSoundSFXEnabled" is non-zero.
    static void PlaySfx(const engine::AudioClip* clip);
    static void PlaySfx(const engine::AudioClip* clip, float volume);

    const engine::AudioClip* soundClick = nullptr;
    const engine::AudioClip* soundGamefinish = nullptr;
    const engine::AudioClip* soundGameover = nullptr;
    const engine::AudioClip* soundReward = nullptr;

    /// Every effect played, oldest first (volume applied): what tests and headless runs can check.
    struct Played {
        const engine::AudioClip* clip;
        float volume;
    };
    std::vector<Played> played;
    float soundVolume = 1.0f;

private:
    void PlaySound(const engine::AudioClip* clip, float volume);
};

}  // namespace game
