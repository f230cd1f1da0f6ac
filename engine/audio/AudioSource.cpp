/*
 * Plays a clip through the runtime's audio device, on a device source created by the first Play
 * and kept until OnDestroy. The playing flag holds the intent to play, while the device knows
 * whether sound is still running; Update compares the two and either restarts a looping clip or
 * clears the flag. Methods that need the device look it up at each call and make no sound when it
 * is null.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClipField.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

AudioDevice* AudioSource::Device() const { return GetRuntime().audio; }

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    if (!playing) return;
    AudioDevice* device = Device();
    if (!device || source == kNoSource) return;
    if (loop != deviceLoop) {  // `loop` set after Play: the device loops on without a gap
        device->SetLooping(source, loop);
        deviceLoop = loop;
    }
    if (device->IsPlaying(source)) return;
    // Reached once the device has run out of sound, as when loop was set after the clip had
    // already ended.
    if (loop && clip) device->Play(source, *clip, volume, true);
    else playing = false;
}

// The source id survives the stop, so a later Play reuses it.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    if (AudioDevice* device = Device(); device && source != kNoSource) device->ReleaseSource(source);
    source = kNoSource;
}

void AudioSource::Describe(Describer& d) {
    d.Field("clip", clip).Field("volume", volume).Field("loop", loop).Field("playOnAwake", playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
    AudioDevice* device = Device();
    if (!device || !clip) return;
    if (source == kNoSource) source = device->CreateSource();
    device->Play(source, *clip, volume, loop);
    // The device has just been given this value, so Update does not send it again.
    deviceLoop = loop;
    playing = true;
}

void AudioSource::Stop() {
    playing = false;
    if (AudioDevice* device = Device(); device && source != kNoSource) device->Stop(source);
}

bool AudioSource::IsPlaying() const {
    AudioDevice* device = Device();
    return device && source != kNoSource && device->IsPlaying(source);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float scale) {
    if (AudioDevice* device = Device(); device && oneShot) device->PlayOneShot(*oneShot, volume * scale);
}

// Writing the volume field directly reaches this source's running sound only at the next Play;
// this call changes it at once.
void AudioSource::SetVolume(float value) {
    volume = value;
    if (AudioDevice* device = Device(); device && source != kNoSource) device->SetVolume(source, volume);
}

}  // namespace engine
