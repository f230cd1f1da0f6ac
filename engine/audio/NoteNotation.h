#pragma once
// The text notation of music patterns (content/audio/README.md). One token per step, separated by
// spaces; "|" marks a bar and takes no step.
//   tonal voices:  C4, F#3, Bb5 (A-G, optional # or b, octave 0-8) start a note; "-" holds the note
//                  before it one more step; "." is a rest
//   drum voices:   K (kick), S (snare), H (hat) strike; "." is a rest
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class DrumHit { Kick, Snare, Hat };

struct NoteStep {
    enum class Kind { Rest, Note, Hold, Drum };
    Kind kind = Kind::Rest;
    int midi = 0;  // Note: MIDI number (C4 = 60)
    DrumHit drum = DrumHit::Kick;
};

struct NoteLine {
    std::vector<NoteStep> steps;
    std::string error;    // empty when the line parsed
    size_t errorStep = 0;    // 1-based step of the bad token
    size_t errorColumn = 0;  // 1-based character column of the bad token
    bool Ok() const { return error.empty(); }
};

constexpr size_t kMaxStepsPerLine = 4096;

/// `noteBefore`: a note sounds at the end of the text this line continues, so it may start with "-".
NoteLine ParseNoteLine(std::string_view text, bool drums, bool noteBefore = false);

}  // namespace engine
