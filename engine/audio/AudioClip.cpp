/*
 * Keeps a clip's samples in a Store that its copies share, so samples made through one copy are
 * there for the others. Reads of the samples go through Make, which runs the maker when they are
 * absent, including after ReleaseSamples. A default-constructed clip has no Store and reads as
 * empty.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

AudioClip::AudioClip(std::string clipName, std::vector<int16_t> pcm) : name(std::move(clipName)) {
    store = std::make_shared<Store>();
    // Taken before the next line moves pcm away.
    store->count = pcm.size();
    store->samples = std::make_shared<const std::vector<int16_t>>(std::move(pcm));
}

AudioClip AudioClip::Silent(std::string clipName, float seconds) {
    size_t count = size_t(std::max(0.0f, seconds) * float(kAudioSampleRate));
    return AudioClip(std::move(clipName), std::vector<int16_t>(count, 0));
}

AudioClip AudioClip::Deferred(std::string clipName, std::function<AudioClip()> make, std::optional<size_t> count) {
    AudioClip clip;
    clip.name = std::move(clipName);
    clip.store = std::make_shared<Store>();
    clip.store->make = std::move(make);
    clip.store->count = count;
    return clip;
}

std::shared_ptr<const std::vector<int16_t>> AudioClip::Make() const {
    if (!store) return nullptr;
    // The maker runs with this lock held, so it must not ask for the samples of the clip it is
    // making: the mutex is not recursive.
    std::lock_guard<std::mutex> hold(store->lock);
    if (!store->samples) {
        AudioClip made = store->make ? store->make() : AudioClip();
        std::shared_ptr<const std::vector<int16_t>> pcm = made.SharedSamples();
        if (!pcm) pcm = std::make_shared<const std::vector<int16_t>>();
        // With a count of 100, 90 made samples gain 10 zeros and 110 lose the last 10.
        if (store->count && pcm->size() != *store->count) {
            std::vector<int16_t> fitted(*pcm);
            fitted.resize(*store->count, 0);
            pcm = std::make_shared<const std::vector<int16_t>>(std::move(fitted));
        }
        store->samples = std::move(pcm);
        store->count = store->samples->size();
    }
    return store->samples;
}

bool AudioClip::Made() const {
    if (!store) return false;
    std::lock_guard<std::mutex> hold(store->lock);
    return store->samples != nullptr;
}

void AudioClip::ReleaseSamples() const {
    // Without a maker the samples could not come back, so they stay.
    if (!store || !store->make) return;
    std::lock_guard<std::mutex> hold(store->lock);
    store->samples.reset();
}

const std::vector<int16_t>& AudioClip::Samples() const {
    static const std::vector<int16_t> empty;
    std::shared_ptr<const std::vector<int16_t>> samples = Make();
    return samples ? *samples : empty;  // store->samples keeps them alive until ReleaseSamples
}

size_t AudioClip::SampleCount() const {
    if (!store) return 0;
    {
        // The lock must be let go before SharedSamples, which takes it again in Make.
        std::lock_guard<std::mutex> hold(store->lock);
        if (store->count) return *store->count;
    }
    return SharedSamples()->size();
}

std::shared_ptr<const std::vector<int16_t>> AudioClip::SharedSamples() const { return Make(); }

}  // namespace engine
