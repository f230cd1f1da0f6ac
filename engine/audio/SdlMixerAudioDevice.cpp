#include "engine/audio/SdlMixerAudioDevice.h"

#include "engine/audio/AlsaDiagnostics.h"
#include "engine/audio/MixLevel.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/WavEncoder.h"
#include "engine/core/Log.h"
#include "engine/core/LruCache.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <vector>
#ifndef __EMSCRIPTEN__
#include <chrono>
#include <future>
#endif

namespace engine {
namespace {

constexpr int kOneShotGroup = 1;
constexpr int kChannelCount = SdlMixerAudioDevice::kMaxSources + SdlMixerAudioDevice::kOneShotChannels;

}  // namespace

// Types the device's Impl holds: named (not anonymous) so Impl, which has external linkage, may hold them.
namespace mixer {

// A song's synthesis on a worker. A page has no threads: there a song is made when it first plays.
#ifdef __EMSCRIPTEN__
struct Synthesis {
    bool Ready() const { return true; }
};
#else
struct Synthesis {
    std::future<void> made;
    bool Ready() const { return made.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
};
#endif

}  // namespace mixer

namespace {

int MixerVolume(float volume) { return int(ChannelGain(volume) * float(MIX_MAX_VOLUME) + 0.5f); }

// The device mixes mono 16-bit at the clips' own rate, so a clip's samples are a mixer chunk as they are
// (no converted copy, half the bytes of a stereo one); SDL converts the mix for the sound card.
bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudioDevice(kAudioSampleRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

namespace mixer {

// What a source's channel plays past the clip's end. Source channels always play their chunk looping, and
// this effect silences everything after the first pass unless the source loops, so a source told to loop
// after it started (music started, then set to loop) goes round without a gap. Written by the main thread
// only while the channel is halted; the audio thread reads `loop` and owns the rest while it plays.
struct LoopGate {
    std::atomic<bool> loop{false};
    std::atomic<bool> ended{false};
    int64_t length = 0;    // bytes of the chunk
    int64_t position = 0;  // bytes into the current pass

    static void Apply(int, void* stream, int len, void* self) {
        auto& gate = *static_cast<LoopGate*>(self);
        auto* bytes = static_cast<uint8_t*>(stream);
        if (gate.ended.load()) {
            std::memset(bytes, 0, size_t(len));
            return;
        }
        int64_t left = gate.length - gate.position;
        if (!gate.loop.load() && int64_t(len) >= left) {
            if (left < len) std::memset(bytes + std::max<int64_t>(left, 0), 0, size_t(len - std::max<int64_t>(left, 0)));
            gate.ended.store(true);
        }
        gate.position = gate.length > 0 ? (gate.position + len) % gate.length : 0;
    }
};

}  // namespace mixer

struct SdlMixerAudioDevice::Impl {
    using Synthesis = mixer::Synthesis;
    using LoopGate = mixer::LoopGate;
    struct Chunk {
        Mix_Chunk* chunk = nullptr;
        AudioClip clip;
        std::shared_ptr<const std::vector<int16_t>> samples;  // what a chunk made in place reads
        Chunk() = default;
        Chunk(Mix_Chunk* c, AudioClip cl, std::shared_ptr<const std::vector<int16_t>> s)
            : chunk(c), clip(std::move(cl)), samples(std::move(s)) {}
        Chunk(Chunk&& o) noexcept : chunk(std::exchange(o.chunk, nullptr)), clip(std::move(o.clip)), samples(std::move(o.samples)) {}
        Chunk& operator=(Chunk&& o) noexcept {
            std::swap(chunk, o.chunk);
            std::swap(clip, o.clip);
            std::swap(samples, o.samples);
            return *this;
        }
        ~Chunk() {
            if (chunk) Mix_FreeChunk(chunk);
            samples.reset();
            if (chunk) clip.ReleaseSamples();  // a synthesised clip is made again when it plays again
        }
    };
    /// A source's clip being synthesised on a worker; it starts once the samples are there.
    struct Pending {
        AudioClip clip;
        float volume = 1;
        bool loop = false;
        Synthesis synthesis;
    };

    LruCache<Chunk, const void*> chunks{kMaxChunks, kChunkBudgetBytes};
    bool inPlace = false;  // the device mixes the clips' own format
    LoopGate gates[kMaxSources];
    std::map<SourceId, int> sourceChannels;
    std::map<SourceId, Pending> pending;
    std::vector<Synthesis> abandoned;  // syntheses nobody waits for any more
    std::vector<int> freeChannels;
    SourceId nextId = 1;
    bool muted = false;
    bool dummy = false;
    bool reportedFull = false;

    Impl() {
        chunks.SetInUse([](const Chunk& c) {
            for (int channel = 0; channel < kChannelCount; ++channel)
                if (c.chunk && Mix_Playing(channel) && Mix_GetChunk(channel) == c.chunk) return true;
            return false;
        });
    }

    Mix_Chunk* ChunkFor(const AudioClip& clip) {
        if (clip.SampleCount() == 0) return nullptr;
        if (Chunk* hit = chunks.Find(clip.Identity())) return hit->chunk;
        std::shared_ptr<const std::vector<int16_t>> samples = clip.SharedSamples();
        Mix_Chunk* chunk = nullptr;
        if (inPlace) {
            auto* bytes = reinterpret_cast<uint8_t*>(const_cast<int16_t*>(samples->data()));
            chunk = Mix_QuickLoad_RAW(bytes, uint32_t(samples->size() * sizeof(int16_t)));
        } else {
            std::vector<uint8_t> wav = EncodeWav(clip);
            chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
            samples.reset();  // the chunk holds its own converted copy
            if (chunk) clip.ReleaseSamples();
        }
        if (!chunk) Log::Error("sound '{}' cannot be converted for the mixer: {}", clip.Name(), Mix_GetError());
        size_t bytes = chunk ? chunk->alen : 0;
        return chunks.Insert(clip.Identity(), Chunk(chunk, clip, std::move(samples)), bytes).chunk;
    }

    int ChannelOf(SourceId source) const {
        auto it = sourceChannels.find(source);
        return it == sourceChannels.end() ? -1 : it->second;
    }

    void Halt(int channel) {
        Mix_HaltChannel(channel);
        Mix_UnregisterAllEffects(channel);
    }

    void Start(int channel, const AudioClip& clip, float volume, bool loop) {
        Halt(channel);
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk) return;
        LoopGate& gate = gates[channel];
        gate.loop = loop;
        gate.ended = false;
        gate.length = chunk->alen;
        gate.position = 0;
        Mix_RegisterEffect(channel, &LoopGate::Apply, nullptr, &gate);
        Mix_Volume(channel, MixerVolume(volume));
        Mix_PlayChannel(channel, chunk, -1);
    }

    void Forget(SourceId source) {
        auto it = pending.find(source);
        if (it == pending.end()) return;
        abandoned.push_back(std::move(it->second.synthesis));  // waiting for it here would stall the frame
        pending.erase(it);
    }

    void StartReady() {
        for (auto it = pending.begin(); it != pending.end();) {
            if (!it->second.synthesis.Ready()) {
                ++it;
                continue;
            }
            int channel = ChannelOf(it->first);
            if (channel >= 0) Start(channel, it->second.clip, it->second.volume, it->second.loop);
            it = pending.erase(it);
        }
        abandoned.erase(std::remove_if(abandoned.begin(), abandoned.end(), [](const Synthesis& s) { return s.Ready(); }),
                        abandoned.end());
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
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    impl->inPlace = Mix_QuerySpec(&frequency, &format, &channels) != 0 && frequency == kAudioSampleRate &&
                    format == AUDIO_S16SYS && channels == 1;
    Mix_AllocateChannels(kChannelCount);
    Mix_ReserveChannels(kMaxSources);
    Mix_GroupChannels(kMaxSources, kChannelCount - 1, kOneShotGroup);
    for (int channel = kMaxSources - 1; channel >= 0; --channel) impl->freeChannels.push_back(channel);
    return std::unique_ptr<AudioDevice>(new SdlMixerAudioDevice(std::move(impl)));
}

SdlMixerAudioDevice::SdlMixerAudioDevice(std::unique_ptr<Impl> state) : impl(std::move(state)) {}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
    for (int channel = 0; channel < kChannelCount; ++channel) impl->Halt(channel);
    impl->pending.clear();  // waits for syntheses still running
    impl->abandoned.clear();
    impl->chunks.SetInUse(nullptr);
    impl->chunks.Clear();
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
    impl->Forget(source);
    impl->Halt(channel);
    impl->sourceChannels.erase(source);
    impl->freeChannels.push_back(channel);
}

void SdlMixerAudioDevice::Play(SourceId source, const AudioClip& clip, float volume, bool loop) {
    int channel = impl->ChannelOf(source);
    if (channel < 0) return;
    impl->Forget(source);
    impl->Halt(channel);
    // A song not made yet is synthesised on a worker and starts a frame or two later, rather than holding
    // up the frame that starts it (a level's first).
#ifndef __EMSCRIPTEN__
    if (!impl->chunks.Find(clip.Identity()) && !clip.Made() && clip.SampleCount() > 0) {
        impl->chunks.Reserve(clip.SampleCount() * sizeof(int16_t));  // old songs go before this one is made
        AudioClip copy = clip;
        auto made = std::async(std::launch::async, [copy] { (void)copy.SharedSamples(); });
        impl->pending[source] = Impl::Pending{clip, volume, loop, mixer::Synthesis{std::move(made)}};
        return;
    }
#endif
    impl->Start(channel, clip, volume, loop);
}

void SdlMixerAudioDevice::Stop(SourceId source) {
    impl->Forget(source);
    int channel = impl->ChannelOf(source);
    if (channel >= 0) impl->Halt(channel);
}

bool SdlMixerAudioDevice::IsPlaying(SourceId source) const {
    if (impl->pending.count(source)) return true;
    int channel = impl->ChannelOf(source);
    if (channel < 0 || Mix_Playing(channel) == 0) return false;
    if (!impl->gates[channel].ended.load()) return true;
    impl->Halt(channel);  // past its end: what plays now is the gate's silence
    return false;
}

void SdlMixerAudioDevice::SetVolume(SourceId source, float volume) {
    if (auto it = impl->pending.find(source); it != impl->pending.end()) it->second.volume = volume;
    int channel = impl->ChannelOf(source);
    if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

void SdlMixerAudioDevice::SetLooping(SourceId source, bool loop) {
    if (auto it = impl->pending.find(source); it != impl->pending.end()) it->second.loop = loop;
    int channel = impl->ChannelOf(source);
    if (channel >= 0) impl->gates[channel].loop = loop;
}

void SdlMixerAudioDevice::SetMuted(bool muted) {
    impl->muted = muted;
    Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

bool SdlMixerAudioDevice::IsMuted() const { return impl->muted; }

void SdlMixerAudioDevice::Advance(double) { impl->StartReady(); }

bool SdlMixerAudioDevice::OnDummyDriver() const { return impl->dummy; }

size_t SdlMixerAudioDevice::ChunkBytes() const { return impl->chunks.Bytes(); }

bool SdlMixerAudioDevice::HasPending() const { return !impl->pending.empty(); }

}  // namespace engine
