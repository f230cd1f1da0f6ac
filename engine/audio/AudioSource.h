#pragma once
// A sound player on an object: a clip with volume and loop for music and loops, and one-shots that overlap
// whatever it plays. Plays through the runtime's audio device (silent where there is none).
//
// `loop` may be set before or after Play: a clip started without it that is still meant to play when it
// ends (Play called, no Stop) starts again, looping, as soon as the source sees it has ended.
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    const AudioClip* clip = nullptr;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Describe(Describer& d) override;

    /// Starts `clip` from the beginning, replacing what this source played.
    void Play();
    void Stop();
    bool IsPlaying() const;
    /// Plays `oneShot` once at volume × `scale`, overlapping what this source plays.
    void PlayOneShot(const AudioClip* oneShot, float scale = 1);
    void SetVolume(float value);
    float Volume() const { return volume; }

private:
    AudioDevice* Device() const;
    SourceId source = kNoSource;
    bool playing = false;  // between Play and Stop, or the end of a clip that does not loop
    bool deviceLoop = false;  // the looping the device was last told
};

}  // namespace engine
