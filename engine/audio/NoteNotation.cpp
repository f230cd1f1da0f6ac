/*
 * Turns one line of pattern text into a list of steps, or into a single error with its step and
 * column. ParseNoteLine cuts the text into tokens, and ParseNote turns a pitch token into a MIDI
 * number. The only state carried from step to step is whether a note is sounding, which decides
 * whether a hold is legal. The first bad token ends the parse and no steps are returned.
 */
#include "engine/audio/NoteNotation.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

bool ParseNote(std::string_view token, int& midi) {
    // Semitones above C within one octave, indexed from 'A'. Octave numbers change at C, so A and
    // B sit at the top, not the bottom.
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (token.size() < 2 || token.size() > 3 || token[0] < 'A' || token[0] > 'G') return false;
    int semitone = kSemitone[token[0] - 'A'];
    size_t at = 1;
    if (token[at] == '#' || token[at] == 'b') semitone += token[at++] == '#' ? 1 : -1;
    // The length test comes first, so "C#" is refused before the missing octave digit is read.
    if (at + 1 != token.size() || token[at] < '0' || token[at] > '8') return false;
    // C4 gives 12 * 5 + 0 = 60 and Bb2 gives 12 * 3 + 10 = 46. An accidental may cross the octave:
    // Cb4 is 59.
    midi = 12 * (token[at] - '0' + 1) + semitone;
    return true;
}

}  // namespace

NoteLine ParseNoteLine(std::string_view text, bool drums, bool noteBefore) {
    NoteLine line;
    bool sounding = noteBefore && !drums;
    size_t i = 0;
    auto fail = [&](size_t column, std::string message) {
        // Must be read before the steps are cleared below: the bad token is the one after those
        // already stored.
        line.errorStep = line.steps.size() + 1;
        line.errorColumn = column + 1;
        line.error = fmt::format("step {} (column {}): {}", line.errorStep, line.errorColumn, message);
        line.steps.clear();
        return line;
    };
    while (i < text.size()) {
        char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '|') {
            ++i;
            continue;
        }
        size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\n' && text[i] != '\r' &&
               text[i] != '|')
            ++i;
        std::string_view token = text.substr(start, i - start);
        if (line.steps.size() >= kMaxStepsPerLine)
            return fail(start, fmt::format("more than {} steps in one line", kMaxStepsPerLine));
        NoteStep step;
        if (token == ".") {
            // The default step is already a rest, so only the sounding note has to end here. Bars
            // and holds leave it sounding, so "C4 | -" is valid.
            sounding = false;
        } else if (token == "-") {
            if (drums) return fail(start, "a drum line has no holds: use '.'");
            if (!sounding) return fail(start, "'-' holds a note, but no note sounds before it");
            step.kind = NoteStep::Kind::Hold;
        } else if (drums) {
            if (token != "K" && token != "S" && token != "H")
                return fail(start, fmt::format("'{}' is not a drum (K, S, H or .)", Log::Escape(token, 16)));
            step.kind = NoteStep::Kind::Drum;
            step.drum = token == "K" ? DrumHit::Kick : token == "S" ? DrumHit::Snare : DrumHit::Hat;
        } else {
            if (!ParseNote(token, step.midi))
                return fail(start, fmt::format("'{}' is not a note (like C4, F#3, Bb2), '-' or '.'",
                                               Log::Escape(token, 16)));
            step.kind = NoteStep::Kind::Note;
            sounding = true;
        }
        line.steps.push_back(step);
    }
    return line;
}

}  // namespace engine
