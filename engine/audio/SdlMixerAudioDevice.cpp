#include "engine/audio/SdlMixerAudioDevice.h"

#include "engine/audio/AlsaDiagnostics.h"
#include "engine/audio/MixLevel.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/WavEncoder.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

constexpr int kOneShotGroup = 1;

int MixerVolume(float volume) { return int(ChannelGain(volume) * float(MIX_MAX_VOLUME) + 0.5f); }

bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kAudioSampleRate, AUDIO_S16SYS, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

struct SdlMixerAudioDevice::Impl {
    struct Chunk {
        Mix_Chunk* chunk = nullptr;
        std::shared_ptr<const std::vector<int16_t>> samples;  // keeps the cache key unique
    };
    std::unordered_map<const void*, Chunk> chunks;
    std::map<SourceId, int> sourceChannels;
    std::vector<int> freeChannels;
    SourceId nextId = 1;
    bool muted = false;
    bool dummy = false;
    bool reportedFull = false;

    Mix_Chunk* ChunkFor(const AudioClip& clip) {
        if (clip.SampleCount() == 0) return nullptr;
        auto it = chunks.find(clip.Identity());
        if (it != chunks.end()) return it->second.chunk;
        std::vector<uint8_t> wav = EncodeWav(clip);
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
        if (!chunk) Log::Error("sound '{}' cannot be converted for the mixer: {}", clip.Name(), Mix_GetError());
        chunks[clip.Identity()] = Chunk{chunk, clip.SharedSamples()};
        return chunk;
    }

    int ChannelOf(SourceId source) const {
        auto it = sourceChannels.find(source);
        return it == sourceChannels.end() ? -1 : it->second;
    }
};

std::unique_ptr<AudioDevice> SdlMixerAudioDevice::Open() {
    SilenceAlsaDiagnostics();  // an absent device is the one line below, not the sound library's chatter
    auto impl = std::make_unique<Impl>();
    if (!OpenMixer()) {
        std::string reason = SDL_GetError();
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!OpenMixer()) {
            Log::Warning("no sound: the mixer cannot open ({}); the game runs silent", Log::Escape(SDL_GetError()));
            return std::make_unique<NullAudioDevice>();
        }
        Log::Warning("no sound device ({}): the game runs silent", Log::Escape(reason));
        impl->dummy = true;
    }
    Mix_AllocateChannels(kMaxSources + kOneShotChannels);
    Mix_ReserveChannels(kMaxSources);
    Mix_GroupChannels(kMaxSources, kMaxSources + kOneShotChannels - 1, kOneShotGroup);
    for (int channel = kMaxSources - 1; channel >= 0; --channel) impl->freeChannels.push_back(channel);
    return std::unique_ptr<AudioDevice>(new SdlMixerAudioDevice(std::move(impl)));
}

SdlMixerAudioDevice::SdlMixerAudioDevice(std::unique_ptr<Impl> state) : impl(std::move(state)) {}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& [key, entry] : impl->chunks)
        if (entry.chunk) Mix_FreeChunk(entry.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudioDevice::PlayOneShot(const AudioClip& clip, float volume) {
    Mix_Chunk* chunk = impl->ChunkFor(clip);
    if (!chunk) return;
    int channel = Mix_GroupAvailable(kOneShotGroup);
    if (channel < 0) channel = Mix_GroupOldest(kOneShotGroup);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    Mix_Volume(channel, MixerVolume(volume));  // before playing, so no buffer goes out at the old volume
    Mix_PlayChannel(channel, chunk, 0);
}

SourceId SdlMixerAudioDevice::CreateSource() {
    if (impl->freeChannels.empty()) {
        if (!impl->reportedFull) Log::Warning("more than {} sound sources: the rest stay silent", kMaxSources);
        impl->reportedFull = true;
        return kNoSource;
    }
    SourceId id = impl->nextId++;
    impl->sourceChannels[id] = impl->freeChannels.back();
    impl->freeChannels.pop_back();
    return id;
}

void SdlMixerAudioDevice::ReleaseSource(SourceId source) {
    int channel = impl->ChannelOf(source);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    impl->sourceChannels.erase(source);
    impl->freeChannels.push_back(channel);
}

void SdlMixerAudioDevice::Play(SourceId source, const AudioClip& clip, float volume, bool loop) {
    int channel = impl->ChannelOf(source);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    Mix_Chunk* chunk = impl->ChunkFor(clip);
    if (!chunk) return;
    Mix_Volume(channel, MixerVolume(volume));
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void SdlMixerAudioDevice::Stop(SourceId source) {
    int channel = impl->ChannelOf(source);
    if (channel >= 0) Mix_HaltChannel(channel);
}

bool SdlMixerAudioDevice::IsPlaying(SourceId source) const {
    int channel = impl->ChannelOf(source);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixerAudioDevice::SetVolume(SourceId source, float volume) {
    int channel = impl->ChannelOf(source);
    if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

void SdlMixerAudioDevice::SetMuted(bool muted) {
    impl->muted = muted;
    Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

bool SdlMixerAudioDevice::IsMuted() const { return impl->muted; }

bool SdlMixerAudioDevice::OnDummyDriver() const { return impl->dummy; }

}  // namespace engine
