/*
 * Opens real sound devices and checks, through the AudioDevice interface, what plays, what stops
 * and what gets dropped. Each test opens its own device, and those that need a mixer skip when the
 * dynamic_cast gives null, since Open may return another kind of device. Sound runs in real time,
 * so the tests wait with SDL_Delay and give up after a limit. The clips are built in code, either
 * with their samples ready or with a maker that runs later.
 */
#include "engine/audio/SdlMixerAudioDevice.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// A square wave that flips sign every 50 samples, so one full cycle takes 100. The samples exist
// as soon as the clip does, unlike those of Song below.
AudioClip Tone(const char* name, float seconds) {
    std::vector<int16_t> samples(size_t(seconds * kAudioSampleRate));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t((i / 50) % 2 ? 3000 : -3000);
    return AudioClip(name, std::move(samples));
}

// On a machine without a sound card the device opens on SDL's dummy driver; either way it plays.
TEST(SdlMixerAudioDevice, OpensAndPlaysSourcesAndOneShots) {
    // Created before Open, so that what the device logs while opening is counted too.
    LogCapture log;
    std::unique_ptr<AudioDevice> device = SdlMixerAudioDevice::Open();
    ASSERT_NE(device, nullptr);
    EXPECT_LE(log.Lines().size(), 1u) << "at most one line about the sound device";
    auto* mixer = dynamic_cast<SdlMixerAudioDevice*>(device.get());
    if (!mixer) GTEST_SKIP() << "no mixer at all on this machine: the game runs silent";

    AudioClip loop = Tone("loop", 0.2f), shot = Tone("shot", 0.05f);
    SourceId source = device->CreateSource();
    ASSERT_NE(source, kNoSource);
    EXPECT_FALSE(device->IsPlaying(source));
    device->Play(source, loop, 0.5f, true);
    EXPECT_TRUE(device->IsPlaying(source));
    // The flood must not take the looping source's channel: the source is still expected to play
    // further down.
    for (int i = 0; i < 40; ++i) device->PlayOneShot(shot, 0.7f);  // more than there are channels
    device->SetVolume(source, 0.2f);
    device->SetMuted(true);
    EXPECT_TRUE(device->IsMuted());
    EXPECT_TRUE(device->IsPlaying(source)) << "muted sources still play";
    device->Stop(source);
    EXPECT_FALSE(device->IsPlaying(source));
    // The mixer plays in real time (the dummy driver too): a 50 ms clip ends soon.
    device->Play(source, shot, 0.5f, false);
    // Polling ends as soon as the clip does. After about 2 s it gives up, so a sound that never
    // ends fails the next check instead of hanging the test.
    for (int waited = 0; waited < 2000 && device->IsPlaying(source); waited += 10) SDL_Delay(10);
    EXPECT_FALSE(device->IsPlaying(source));
    device->Play(source, loop, 0.5f, true);
    // Released in the middle of a loop: the release has to stop the sound, and the old id must
    // still be accepted by IsPlaying.
    device->ReleaseSource(source);
    EXPECT_FALSE(device->IsPlaying(source));
    EXPECT_EQ(log.Count("error"), 0u);
}

// The caller's device owns the object. The returned pointer is a second view of it, valid only
// while device holds it, and null when Open gave something other than a mixer.
SdlMixerAudioDevice* OpenMixer(std::unique_ptr<AudioDevice>& device) {
    device = SdlMixerAudioDevice::Open();
    return dynamic_cast<SdlMixerAudioDevice*>(device.get());
}

// The sample count is passed beside the maker, so the clip's length is known before any sample
// exists. The lambda keeps name as a bare pointer, so the text must outlive the clip; the callers
// here pass string literals.
AudioClip Song(const char* name, float seconds) {
    size_t count = size_t(seconds * kAudioSampleRate);
    return AudioClip::Deferred(name, [name, count] { return AudioClip(name, std::vector<int16_t>(count, 100)); },
                               count);
}

TEST(SdlMixerAudioDevice, ASongNotMadeYetPlaysOnceItsSynthesisEnds) {
    std::unique_ptr<AudioDevice> device;
    SdlMixerAudioDevice* mixer = OpenMixer(device);
    if (!mixer) GTEST_SKIP() << "no mixer on this machine";
    AudioClip song = Song("song", 2);
    SourceId source = device->CreateSource();
    device->Play(source, song, 0.5f, false);
    EXPECT_TRUE(device->IsPlaying(source)) << "a song being made counts as playing";
    // Both clocks move by 5 ms a round: SDL_Delay lets real time pass and Advance tells the device
    // about it. The wait is given up after 1000 rounds.
    for (int waited = 0; waited < 5000 && mixer->HasPending(); waited += 5) {
        SDL_Delay(5);
        device->Advance(0.005);
    }
    EXPECT_FALSE(mixer->HasPending());
    EXPECT_TRUE(song.Made());
    EXPECT_TRUE(device->IsPlaying(source));
    device->Stop(source);
    EXPECT_FALSE(device->IsPlaying(source));
}

TEST(SdlMixerAudioDevice, SoundsNotPlayingGiveWayToKeepTheChunksWithinBudget) {
    std::unique_ptr<AudioDevice> device;
    SdlMixerAudioDevice* mixer = OpenMixer(device);
    if (!mixer) GTEST_SKIP() << "no mixer on this machine";
    std::vector<AudioClip> songs;
    for (const char* name : {"one", "two", "three", "four"}) songs.push_back(Song(name, 40));  // 3.4 MB each
    SourceId source = device->CreateSource();
    // One source plays every song in turn, so starting a song leaves the earlier ones idle and
    // free to be dropped. The budget is checked after each start, not just at the end.
    for (const AudioClip& song : songs) {
        (void)song.Samples();  // made here, so the device takes it at once
        device->Play(source, song, 0.5f, true);
        EXPECT_LE(mixer->ChunkBytes(), SdlMixerAudioDevice::kChunkBudgetBytes);
    }
    // Samples() made every song in the loop, so false here means the samples were dropped, not
    // that they were never made.
    EXPECT_FALSE(songs[0].Made()) << "the oldest song let its samples go";
    EXPECT_TRUE(songs[3].Made());
    EXPECT_TRUE(device->IsPlaying(source)) << "the one playing stays";
}

// Music is started, then told to loop: it goes round at its end instead of stopping.
TEST(SdlMixerAudioDevice, ASourceToldToLoopAfterItStartedPlaysOn) {
    std::unique_ptr<AudioDevice> device;
    SdlMixerAudioDevice* mixer = OpenMixer(device);
    if (!mixer) GTEST_SKIP() << "no mixer on this machine";
    AudioClip shot = Tone("shot", 0.05f);
    SourceId source = device->CreateSource();
    device->Play(source, shot, 0.5f, false);
    device->SetLooping(source, true);
    SDL_Delay(300);  // six times the clip's length
    EXPECT_TRUE(device->IsPlaying(source));
    device->SetLooping(source, false);
    for (int waited = 0; waited < 2000 && device->IsPlaying(source); waited += 10) SDL_Delay(10);
    EXPECT_FALSE(device->IsPlaying(source)) << "told not to loop, it ends at the end of its pass";
}

// The sound library's own complaints about a missing card go nowhere: opening the device on a machine
// without one prints at most the device's one line. Run in a child so that its standard error can be read.
TEST(SdlMixerAudioDevice, AnAbsentSoundCardIsOneLineOnTheConsole) {
    namespace fs = std::filesystem;
    fs::path err = fs::temp_directory_path() / "skipjack-alsa-stderr.txt";
    // /proc/self/exe is this test program itself. The filter picks another test, so the child does
    // not start a child of its own, and its standard output is thrown away to leave only standard
    // error in the file.
    std::string command = "SDL_AUDIODRIVER=alsa " + fs::read_symlink("/proc/self/exe").string() +
                          " --gtest_filter=SdlMixerAudioDevice.OpensAndPlaysSourcesAndOneShots >/dev/null 2>" + err.string();
    // A skipped test also exits with 0, so a machine without a mixer passes this line.
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    fs::remove(err);
    int lines = 0;
    for (char c : text.str()) lines += c == '\n';
    EXPECT_LE(lines, 1) << text.str();
    EXPECT_EQ(text.str().find("ALSA lib"), std::string::npos) << text.str();
}

TEST(SdlMixerAudioDevice, SourcesAreBounded) {
    std::unique_ptr<AudioDevice> device = SdlMixerAudioDevice::Open();
    if (!dynamic_cast<SdlMixerAudioDevice*>(device.get())) GTEST_SKIP() << "no mixer on this machine";
    LogCapture log;
    std::vector<SourceId> ids;
    for (int i = 0; i < SdlMixerAudioDevice::kMaxSources; ++i) ids.push_back(device->CreateSource());
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kNoSource), 0);
    EXPECT_EQ(device->CreateSource(), kNoSource);
    EXPECT_EQ(device->CreateSource(), kNoSource);
    // Two refusals but one log line: running out of sources is reported once, not on each call.
    EXPECT_EQ(log.Count("sound sources"), 1u);
    device->ReleaseSource(ids[3]);
    EXPECT_NE(device->CreateSource(), kNoSource) << "a released source's channel is free again";
}

}  // namespace
}  // namespace engine
