/*
 * Synthesizes short clips from parameter sets and measures the samples, with no sound device
 * involved. Most tests start from one plain tone, change the fields they are about, and then look
 * at the clip's length, its peaks, its loudness or how often it crosses zero. The expected figures
 * follow from the parameters by simple arithmetic, with small tolerances for rounding to whole
 * samples.
 */
#include "engine/audio/SfxSynth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Root mean square as a fraction of full scale: a square wave at plus and minus 16384 gives 0.5.
// An empty clip gives 0 instead of dividing by zero.
double SfxRms(const AudioClip& clip) {
    double sum = 0;
    for (int16_t s : clip.Samples()) sum += double(s) * s;
    return clip.SampleCount() ? std::sqrt(sum / double(clip.SampleCount())) / 32768.0 : 0.0;
}

// The envelope adds up to 0.01 + 0.2 + 0.1 = 0.31 s. Fields not set here keep the defaults of
// SfxParams.
SfxParams SfxTone(synth::Wave wave) {
    SfxParams p;
    p.wave = wave;
    p.attack = 0.01f;
    p.sustain = 0.2f;
    p.decay = 0.1f;
    p.frequency = 440.0f;
    return p;
}

TEST(SfxSynth, EveryWaveIsDeterministicAndAudible) {
    for (auto wave : {synth::Wave::Square, synth::Wave::Sawtooth, synth::Wave::Sine, synth::Wave::Triangle,
                      synth::Wave::Noise}) {
        SfxParams p = SfxTone(wave);
        // Slide, vibrato, filters, duty sweep and repeat are all on at once, so each wave is
        // tested with the modifiers combined.
        p.slide = -1.0f;
        p.vibratoDepth = 0.1f;
        p.vibratoSpeed = 9.0f;
        p.lowPass = 5000.0f;
        p.highPass = 100.0f;
        p.dutySweep = 0.5f;
        p.repeat = 0.1f;
        // Same parameters, different names: the samples must match one for one, so the name may
        // not influence the sound, not even the noise.
        AudioClip a = SynthesizeSfx("a", p), b = SynthesizeSfx("b", p);
        EXPECT_EQ(a.Samples(), b.Samples()) << int(wave);
        EXPECT_GT(SfxRms(a), 0.05) << int(wave);
        EXPECT_EQ(a.Name(), "a");
    }
}

TEST(SfxSynth, NoiseFollowsItsSeed) {
    SfxParams p = SfxTone(synth::Wave::Noise);
    AudioClip first = SynthesizeSfx("n", p);
    // The first clip used the default seed, so this test means something only while that default
    // is not 2.
    p.seed = 2;
    EXPECT_NE(first.Samples(), SynthesizeSfx("n", p).Samples());
}

TEST(SfxSynth, LengthIsTheEnvelope) {
    struct Case { float attack, sustain, decay; };
    // Covers a sound with no attack, one that is all attack, one with all three parts and one that
    // is all decay.
    const Case cases[] = {{0, 0.1f, 0.2f}, {0.05f, 0, 0}, {0.2f, 1.0f, 0.3f}, {0, 0, 5.0f}};
    for (const Case& c : cases) {
        SfxParams p = SfxTone(synth::Wave::Square);
        p.attack = c.attack;
        p.sustain = c.sustain;
        p.decay = c.decay;
        AudioClip clip = SynthesizeSfx("e", p);
        // One sample period of tolerance, as a clip can only be a whole number of samples long.
        EXPECT_NEAR(clip.LengthSeconds(), c.attack + c.sustain + c.decay, 1.0 / kAudioSampleRate);
    }
}

TEST(SfxSynth, EnvelopeShapesTheLevel) {
    SfxParams p = SfxTone(synth::Wave::Square);
    p.attack = 0.1f;
    p.sustain = 0.1f;
    p.decay = 0.1f;
    AudioClip clip = SynthesizeSfx("e", p);
    const auto& s = clip.Samples();
    // Largest absolute sample between two times in seconds, the end left out. It does no bounds
    // check, so both times must lie within the 0.3 s clip.
    auto peakIn = [&](float from, float to) {
        int peak = 0;
        for (size_t i = size_t(from * kAudioSampleRate); i < size_t(to * kAudioSampleRate); ++i)
            peak = std::max(peak, std::abs(int(s[i])));
        return peak;
    };
    EXPECT_LT(peakIn(0.0f, 0.02f), peakIn(0.08f, 0.1f));   // rising
    EXPECT_GT(peakIn(0.1f, 0.2f), 0.45 * 32767);           // full level at volume 0.5
    EXPECT_LT(peakIn(0.28f, 0.3f), peakIn(0.2f, 0.22f));   // falling
    EXPECT_LT(std::abs(int(s.back())), 400);               // ends near silence: no click
}

TEST(SfxSynth, PitchIsTheFrequency) {
    SfxParams p = SfxTone(synth::Wave::Sine);
    p.frequency = 441.0f;
    p.attack = 0;
    p.decay = 0;
    p.sustain = 1.0f;
    AudioClip clip = SynthesizeSfx("sine", p);
    const auto& s = clip.Samples();
    int rising = 0;
    // Counts steps from below zero to zero or above, one per cycle, so 441 Hz over 1 s gives about
    // 441. The first cycle may start at zero with nothing negative before it, hence the tolerance.
    for (size_t i = 1; i < s.size(); ++i) rising += s[i - 1] < 0 && s[i] >= 0;
    EXPECT_NEAR(rising, 441, 2);
}

TEST(SfxSynth, MinFrequencyEndsAFallingSoundEarly) {
    SfxParams p = SfxTone(synth::Wave::Square);
    p.frequency = 800.0f;
    p.slide = -4.0f;  // an octave each 0.25 s
    p.minFrequency = 400.0f;
    // From 800 to 400 Hz is one octave, and at four octaves a second that takes 0.25 s. The
    // envelope alone would last 0.31 s, so the early end shows.
    EXPECT_NEAR(SynthesizeSfx("fall", p).LengthSeconds(), 0.25, 0.01);
}

TEST(SfxSynth, ArpeggioJumpsThePitch) {
    SfxParams p = SfxTone(synth::Wave::Sine);
    p.attack = p.decay = 0;
    p.sustain = 1.0f;
    p.frequency = 300.0f;
    // Twelve semitones double the pitch from 300 to 600 Hz at 0.5 s, the middle of the clip. The
    // halves then hold 150 and 300 cycles.
    p.arpeggioSemitones = 12;
    p.arpeggioTime = 0.5f;
    AudioClip clip = SynthesizeSfx("arp", p);
    const auto& s = clip.Samples();
    auto crossings = [&](size_t from, size_t to) {
        int n = 0;
        for (size_t i = from + 1; i < to; ++i) n += s[i - 1] < 0 && s[i] >= 0;
        return n;
    };
    size_t half = s.size() / 2;
    EXPECT_NEAR(crossings(0, half), 150, 2);
    EXPECT_NEAR(crossings(half, s.size()), 300, 2);
}

TEST(SfxSynth, LoudSettingsDoNotClip) {
    SfxParams p = SfxTone(synth::Wave::Square);
    p.volume = 1.0f;
    p.punch = 1.0f;
    AudioClip clip = SynthesizeSfx("loud", p);
    const auto& s = clip.Samples();
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    // The peak has to stay below the top value yet above 30000, so the level may not be kept down
    // by simply making loud sounds quiet.
    EXPECT_LT(peak, 32767);
    EXPECT_GT(peak, 30000);
}

}  // namespace
}  // namespace engine
