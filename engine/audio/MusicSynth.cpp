/*
 * Renders a parsed Song to PCM samples. Each voice walks the pattern order, its notes and drum
 * hits are rendered into buffers of their own, and MixInto adds them to one shared float mix that
 * is converted at the end. All steps have the same whole number of samples, so positions come from
 * a multiplication and equal notes can share a buffer. The mix gets its full length before any
 * sound is added and never grows. Pattern and line indices are used unchecked, so the Song must
 * keep the rules ParseMusicDescriptor enforces.
 */
#include "engine/audio/MusicSynth.h"

#include "engine/audio/SynthNoise.h"
#include "engine/audio/SynthOutput.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace engine {
namespace {

constexpr float kSampleRate = float(kAudioSampleRate);

// Runs an oscillator whose phase goes from 0 to 1 per cycle, with step as the part of a cycle per
// sample, and multiplies it by the envelope. The fade lies inside the count samples, so a note
// does not sound past its own steps.
std::vector<float> RenderNote(const MusicVoice& v, int midi, size_t count) {
    std::vector<float> out(count);
    const float dt = 1.0f / kSampleRate;
    const float base = synth::NoteFrequency(midi);
    // At least one sample, so the inverses below never divide by zero.
    const float attack = std::max(v.attack * kSampleRate, 1.0f);
    const float decay = std::max(v.decay * kSampleRate, 1.0f);
    // Short notes keep at least half their length before the fade.
    const float release = std::clamp(v.release * kSampleRate, 1.0f, std::max(1.0f, float(count) * 0.5f));
    const float inverseAttack = 1.0f / attack, inverseDecay = 1.0f / decay, inverseRelease = 1.0f / release;
    float phase = 0.0f;
    // Capped at half a cycle per sample, the highest pitch the sample rate can carry. The cap also
    // makes a single subtraction enough to wrap the phase.
    float step = std::min(base * dt, 0.5f);
    for (size_t i = 0; i < count; ++i) {
        // Vibrato is slow: updating the pitch every 32 samples (1.4 kHz) is smooth and much cheaper.
        float t = float(i) * dt;
        if (v.vibratoDepth > 0.0f && i % 32 == 0 && t > v.vibratoDelay) {
            // The depth is in semitones, so dividing by 12 gives octaves for exp2: a depth of 0.5
            // raises the pitch by about 2.9% at the peak. The sine starts from zero when the delay
            // ends, so the pitch does not jump.
            float bend = v.vibratoDepth / 12.0f * std::sin(6.2831853f * v.vibratoSpeed * (t - v.vibratoDelay));
            step = std::min(base * std::exp2(bend) * dt, 0.5f);
        }
        float s = 0.0f;
        switch (v.wave) {
            case synth::Wave::Square: s = synth::Square(phase, step, v.duty); break;
            case synth::Wave::Sawtooth: s = synth::Sawtooth(phase, step); break;
            case synth::Wave::Sine: s = synth::Sine(phase); break;
            default: s = synth::Triangle(phase); break;
        }
        phase += step;
        if (phase >= 1.0f) phase -= 1.0f;
        float fi = float(i);
        // Rises from 0 to 1 over the attack, then falls in a straight line to the sustain level,
        // where max() holds it. With sustain 0.7, halfway through the decay the level is 0.7 + 0.3
        // × 0.5 = 0.85.
        float env = fi < attack ? fi * inverseAttack
                                : v.sustain + (1.0f - v.sustain) * std::max(0.0f, 1.0f - (fi - attack) * inverseDecay);
        // The release multiplies the curve above instead of following it, so a note that ends
        // during its attack or decay still fades out.
        env *= std::min(1.0f, float(count - i) * inverseRelease);
        out[i] = s * env;
    }
    return out;
}

// A hit has a fixed length whatever the step length, so its tail may overlap later steps.
std::vector<float> RenderDrum(DrumHit hit, SynthNoise& noise) {
    const float dt = 1.0f / kSampleRate;
    float seconds = hit == DrumHit::Kick ? 0.18f : hit == DrumHit::Snare ? 0.2f : 0.06f;
    std::vector<float> out(size_t(seconds * kSampleRate));
    float phase = 0.0f, low = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) * dt;
        float n = noise.Next();
        float s = 0.0f;
        if (hit == DrumHit::Kick) {
            // The pitch drops from 160 Hz at the start towards 45 Hz and is near 87 Hz after 0.03
            // s. Because it changes with every sample, the phase is summed up rather than computed
            // from t.
            float frequency = 45.0f + 115.0f * std::exp(-t / 0.03f);
            phase += frequency * dt;
            low += 0.2f * (n - low);
            s = (std::sin(6.2831853f * phase) + (t < 0.006f ? 0.6f * low : 0.0f)) * std::exp(-t / 0.07f);
        } else if (hit == DrumHit::Snare) {
            phase += 185.0f * dt;
            low += 0.35f * (n - low);
            // low follows the slow part of the noise, so n - low keeps the bright part; a short
            // 185 Hz tone adds the body.
            s = (0.8f * (n - low) + 0.4f * std::sin(6.2831853f * phase) * std::exp(-t / 0.03f)) * std::exp(-t / 0.055f);
        } else {
            low += 0.6f * (n - low);
            s = 0.7f * (n - low) * std::exp(-t / 0.014f);
        }
        out[i] = s;
    }
    return out;
}

void MixInto(std::vector<float>& mix, const std::vector<float>& sound, size_t at, float gain, bool wrap) {
    // Also keeps the modulo below from dividing by the size of an empty mix.
    if (at >= mix.size()) return;
    size_t inside = std::min(sound.size(), mix.size() - at);
    float* out = mix.data() + at;
    for (size_t i = 0; i < inside; ++i) out[i] += sound[i] * gain;
    if (!wrap) return;
    // Carries the tail round to the start. In a mix of 1000 samples, a sound of 300 placed at 900
    // puts 100 samples at the end and 200 at positions 0 to 199.
    for (size_t i = inside; i < sound.size(); ++i) mix[(at + i) % mix.size()] += sound[i] * gain;
}

}  // namespace

namespace {

// Whole samples per step keep every note of one length identical, so each renders once.
size_t SamplesPerStep(const Song& song) { return size_t(std::max(1.0, std::round(song.StepSeconds() * kSampleRate))); }

}  // namespace

// Uses the same rounded step as SynthesizeMusic, so it gives the exact length of the mix without
// rendering.
size_t MusicSampleCount(const Song& song) { return song.TotalSteps() * SamplesPerStep(song); }

AudioClip SynthesizeMusic(std::string name, const Song& song) {
    const size_t totalSteps = song.TotalSteps();
    const size_t samplesPerStep = SamplesPerStep(song);
    auto sampleAt = [&](size_t step) { return step * samplesPerStep; };
    std::vector<float> mix(sampleAt(totalSteps), 0.0f);
    if (mix.empty()) return AudioClip(std::move(name), {});

    for (size_t voiceIndex = 0; voiceIndex < song.voices.size(); ++voiceIndex) {
        const MusicVoice& voice = song.voices[voiceIndex];
        const float gain = voice.volume * song.volume;
        // The seed depends only on the voice's position, so drum voices start from different seeds
        // and no seed changes between runs.
        SynthNoise noise(0x5EEDu + uint32_t(voiceIndex));
        std::map<DrumHit, std::vector<float>> drums;
        std::map<std::pair<int, size_t>, std::vector<float>> notes;  // (midi, length) -> samples
        size_t patternStart = 0;
        for (size_t index : song.order) {
            const MusicPattern& pattern = song.patterns[index];
            const auto& line = pattern.lines[voiceIndex];
            for (size_t s = 0; s < line.size(); ++s) {
                const NoteStep& step = line[s];
                size_t at = sampleAt(patternStart + s);
                if (step.kind == NoteStep::Kind::Drum) {
                    auto it = drums.find(step.drum);
                    // Each kind of hit is rendered once per voice and then reused, so its repeats
                    // are identical.
                    if (it == drums.end()) it = drums.emplace(step.drum, RenderDrum(step.drum, noise)).first;
                    // The tail wraps only in a looping song, where it rings on over the seam;
                    // otherwise it is cut at the end.
                    MixInto(mix, it->second, at, gain, song.loop);
                } else if (step.kind == NoteStep::Kind::Note) {
                    // A note lasts through the holds that follow it: a note at step 4 with holds
                    // at 5 and 6 ends at 7, three steps long. The search stops at the end of the
                    // line, so it does not reach into the next pattern. Holds and rests start no
                    // sound themselves.
                    size_t end = s + 1;
                    while (end < line.size() && line[end].kind == NoteStep::Kind::Hold) ++end;
                    size_t count = sampleAt(patternStart + end) - at;
                    auto key = std::make_pair(step.midi, count);
                    auto it = notes.find(key);
                    if (it == notes.end()) it = notes.emplace(key, RenderNote(voice, step.midi, count)).first;
                    MixInto(mix, it->second, at, gain, false);
                }
            }
            // Advances by the pattern's length, not the line's, so a voice with an empty line
            // stays in time with the others.
            patternStart += pattern.steps;
        }
    }
    return AudioClip(std::move(name), synth::ToPcm16(mix));
}

}  // namespace engine
