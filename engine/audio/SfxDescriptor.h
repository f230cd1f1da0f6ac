#pragma once
// A sound effect described in the manner of classic 8-bit effect generators, in plain units
// (seconds, hertz, octaves). content/audio/README.md documents the JSON form.
#include "engine/core/Result.h"
#include "engine/audio/SynthWave.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace engine {

constexpr float kMaxSfxSeconds = 5.0f;

struct SfxParams {
    synth::Wave wave = synth::Wave::Square;
    float duty = 0.5f;       // square: fraction of the period that is high
    float dutySweep = 0.0f;  // change of duty per second
    // Envelope, in seconds: rise, hold (boosted by punch at its start, fading), fall.
    float attack = 0.0f;
    float sustain = 0.1f;
    float punch = 0.0f;  // 0..1: extra loudness at the start of the sustain
    float decay = 0.2f;
    float frequency = 440.0f;    // at the start, Hz
    float minFrequency = 0.0f;   // the effect ends once the pitch slides below this (0: never)
    float slide = 0.0f;          // octaves per second
    float deltaSlide = 0.0f;     // change of slide per second
    float vibratoDepth = 0.0f;   // fraction of the frequency
    float vibratoSpeed = 0.0f;   // Hz
    float arpeggioSemitones = 0.0f;  // pitch jump ...
    float arpeggioTime = 0.0f;       // ... this long after the start (0: no jump)
    float lowPass = 0.0f;   // cutoff in Hz (0: off)
    float highPass = 0.0f;  // cutoff in Hz (0: off)
    float repeat = 0.0f;    // restarts pitch, slide, arpeggio and duty every this many seconds (0: off)
    float volume = 0.5f;
    uint32_t seed = 1;      // of the noise wave

    float LengthSeconds() const { return attack + sustain + decay; }
};

/// Reads an effect from its JSON form, or one line naming `file` and the JSON path of the fault.
Result<SfxParams> ParseSfxDescriptor(const nlohmann::json& json, const std::string& file);

}  // namespace engine
