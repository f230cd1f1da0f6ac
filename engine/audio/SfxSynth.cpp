/*
 * Renders an effect one sample at a time: pitch is worked out in octaves and turned into a phase
 * step for the oscillator, whose wave is then filtered and scaled by envelope and volume. Phase,
 * the held noise value and both filter states carry over between samples, so the order of steps in
 * the loop is part of the sound. The float mix gets its final level in synth::ToPcm16.
 */
#include "engine/audio/SfxSynth.h"

#include "engine/audio/SynthNoise.h"
#include "engine/audio/SynthOutput.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A zero attack or sustain fails its test before the division, so neither divides by zero. With
// punch 0.5 the sustain falls from 1.5 to 1, where the decay takes over.
float Envelope(const SfxParams& p, float t) {
    if (t < p.attack) return t / p.attack;
    t -= p.attack;
    if (t < p.sustain) return 1.0f + p.punch * (1.0f - t / p.sustain);
    t -= p.sustain;
    return p.decay > 0.0f ? std::max(0.0f, 1.0f - t / p.decay) : 0.0f;
}

float OnePoleCoefficient(float cutoff) {
    return 1.0f - std::exp(-6.2831853f * cutoff / float(kAudioSampleRate));
}

}  // namespace

AudioClip SynthesizeSfx(std::string name, const SfxParams& p) {
    const float dt = 1.0f / float(kAudioSampleRate);
    size_t count = size_t(std::clamp(p.LengthSeconds(), 0.0f, kMaxSfxSeconds) * float(kAudioSampleRate));
    std::vector<float> mix;
    mix.reserve(count);

    SynthNoise noise(p.seed);
    float noiseValue = noise.Next();
    float phase = 0.0f;
    float lowState = 0.0f, highState = 0.0f;
    // A coefficient of 1 passes the input straight through; 0 keeps highState at 0, so nothing is
    // subtracted.
    const float lowK = p.lowPass > 0.0f ? OnePoleCoefficient(p.lowPass) : 1.0f;
    const float highK = p.highPass > 0.0f ? OnePoleCoefficient(p.highPass) : 0.0f;
    const float baseOctave = std::log2(std::max(p.frequency, 8.0f));

    for (size_t i = 0; i < count; ++i) {
        float t = float(i) * dt;
        // Slide, arpeggio and duty sweep restart with each repeat; vibrato and envelope run on the
        // whole clip's time.
        float local = p.repeat > 0.0f ? std::fmod(t, p.repeat) : t;
        float octave = baseOctave + p.slide * local + 0.5f * p.deltaSlide * local * local;
        if (p.arpeggioTime > 0.0f && local >= p.arpeggioTime) octave += p.arpeggioSemitones / 12.0f;
        float frequency = std::exp2(std::clamp(octave, 3.0f, 14.3f));
        if (p.vibratoDepth > 0.0f) frequency *= 1.0f + p.vibratoDepth * std::sin(6.2831853f * p.vibratoSpeed * t);
        if (p.minFrequency > 0.0f && frequency < p.minFrequency) break;

        float step = std::min(frequency * dt, 0.5f);
        float duty = std::clamp(p.duty + p.dutySweep * local, 0.02f, 0.98f);
        float v = 0.0f;
        switch (p.wave) {
            case synth::Wave::Square: v = synth::Square(phase, step, duty); break;
            case synth::Wave::Sawtooth: v = synth::Sawtooth(phase, step); break;
            case synth::Wave::Sine: v = synth::Sine(phase); break;
            case synth::Wave::Triangle: v = synth::Triangle(phase); break;
            case synth::Wave::Noise: v = noiseValue; break;
        }
        // Noise takes a new value 32 times per period, so its pitch follows the frequency.
        float before = phase * 32.0f;
        phase += step;
        // One subtraction is enough because step is at most 0.5.
        if (phase >= 1.0f) phase -= 1.0f;
        if (p.wave == synth::Wave::Noise && std::floor(phase * 32.0f) != std::floor(before)) noiseValue = noise.Next();

        lowState += lowK * (v - lowState);
        v = lowState;
        highState += highK * (v - highState);
        v -= highState;
        mix.push_back(v * Envelope(p, t) * p.volume);
    }
    return AudioClip(std::move(name), synth::ToPcm16(mix));
}

}  // namespace engine
