#include "engine/audio/AudioSource.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// A device whose sources play until stopped, and that keeps the looping changes it was told of.
class LoopRecordingDevice : public AudioDevice {
public:
    std::vector<bool> loopingSet;
    void SetLooping(SourceId, bool loop) override { loopingSet.push_back(loop); }
    void PlayOneShot(const AudioClip&, float) override {}
    SourceId CreateSource() override { return 1; }
    void ReleaseSource(SourceId) override {}
    void Play(SourceId, const AudioClip&, float, bool) override {}
    void Stop(SourceId) override {}
    bool IsPlaying(SourceId) const override { return true; }
    void SetVolume(SourceId, float) override {}
    void SetMuted(bool) override {}
    bool IsMuted() const override { return false; }
};

// Music is started, then set to loop: the device hears of it while the clip still plays, so a real one can
// go round at the end without stopping first.
TEST(AudioSource, TellsTheDeviceOfALoopSetAfterPlay) {
    LoopRecordingDevice device;  // before the run, so the run's scene ends while it still exists
    AudioClip clip("song", std::vector<int16_t>(44100, 1));
    Runtime rt;
    rt.audio = &device;
    auto* object = rt.ActiveScene().CreateObject("Music", nullptr, true);
    auto* source = object->AddComponent<AudioSource>();
    rt.ActiveScene().Awaken(*object);
    source->clip = &clip;
    source->Play();
    source->loop = true;
    rt.Step();
    rt.Step();
    EXPECT_EQ(device.loopingSet, std::vector<bool>{true}) << "once, in the next update";
    source->loop = false;
    rt.Step();
    EXPECT_EQ(device.loopingSet, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace engine
