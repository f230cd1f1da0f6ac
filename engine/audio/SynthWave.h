#pragma once
// Band-limited oscillator shapes shared by the effect and music synthesisers. `phase` is in [0, 1),
// `step` is the phase advance per sample (frequency / sample rate). Square and sawtooth use a
// polynomial band-limited step at their edges so that high notes do not alias into hiss.
#include <cmath>

namespace engine::synth {

enum class Wave { Square, Sawtooth, Sine, Triangle, Noise };

inline float PolyBlep(float t, float step) {
    if (t < step) {
        t /= step;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - step) {
        t = (t - 1.0f) / step;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

inline float Square(float phase, float step, float duty) {
    float v = phase < duty ? 1.0f : -1.0f;
    v += PolyBlep(phase, step);
    float falling = phase - duty;
    if (falling < 0.0f) falling += 1.0f;
    v -= PolyBlep(falling, step);
    return v;
}

inline float Sawtooth(float phase, float step) { return 2.0f * phase - 1.0f - PolyBlep(phase, step); }

inline float Triangle(float phase) { return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase; }

inline float Sine(float phase) { return std::sin(6.2831853f * phase); }

inline float NoteFrequency(int midi) { return 440.0f * std::exp2(float(midi - 69) / 12.0f); }

}  // namespace engine::synth
