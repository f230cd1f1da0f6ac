#pragma once
// A song as note patterns: voices, named patterns of steps per voice, and the order they play in.
// content/audio/README.md documents the JSON form.
#include "engine/core/Result.h"
#include "engine/audio/NoteNotation.h"
#include "engine/audio/SynthWave.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

constexpr float kMaxMusicSeconds = 120.0f;

struct MusicVoice {
    std::string name;
    synth::Wave wave = synth::Wave::Square;  // Noise makes a drum voice (K, S, H)
    float duty = 0.5f;
    float volume = 0.5f;
    // Per note, in seconds (sustain is a level 0..1): rise, fall to the sustain level, fade at its end.
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.03f;
    float vibratoDepth = 0.0f;  // semitones
    float vibratoSpeed = 5.0f;  // Hz
    float vibratoDelay = 0.15f; // seconds into a note before the vibrato starts
};

struct MusicPattern {
    std::string name;
    size_t steps = 0;
    std::vector<std::vector<NoteStep>> lines;  // one per voice; empty: the voice is silent here
};

struct Song {
    float tempo = 120.0f;  // beats per minute
    int stepsPerBeat = 2;
    bool loop = true;
    float volume = 0.8f;
    std::vector<MusicVoice> voices;
    std::vector<MusicPattern> patterns;
    std::vector<size_t> order;  // indices into patterns

    double StepSeconds() const { return 60.0 / (double(tempo) * stepsPerBeat); }
    size_t TotalSteps() const;
    double LengthSeconds() const { return double(TotalSteps()) * StepSeconds(); }
};

/// Reads a song from its JSON form, or one line naming `file` and the JSON path of the fault (and, in a
/// pattern, the step and column).
Result<Song> ParseMusicDescriptor(const nlohmann::json& json, const std::string& file);

}  // namespace engine
