/*
 * Turns the JSON form of a song into a Song, in order of dependency: voices first, because the
 * keys of a pattern are voice names, then patterns, because the order lists pattern names. One
 * DescriptorReader goes through all steps; its first fault ends the loops and becomes the Failure
 * returned at the end. Names are resolved to indices here, so an accepted Song has one line slot
 * per voice in each pattern and only valid pattern indices in its order. The synthesizer relies on
 * both without checking.
 */
#include "engine/audio/DescriptorReader.h"
#include "engine/audio/MusicScore.h"

namespace engine {
namespace {

// These caps bound the parsing work of one descriptor; the rendered length has its own limit at
// the end of ParseMusicDescriptor.
constexpr size_t kMaxVoices = 8;
constexpr size_t kMaxPatterns = 64;
constexpr size_t kMaxOrder = 512;
constexpr size_t kMaxLineStrings = 64;

// Each read passes the member's present value as the fallback, so an absent field keeps the
// default from MusicVoice, and a voice with nothing but a name is complete. After a fault the
// voice comes back partly filled, and the caller drops it with the whole song.
MusicVoice ReadVoice(synth::DescriptorReader& r, const nlohmann::json& j, const std::string& path) {
    MusicVoice v;
    if (!r.ExpectObject(j, path)) return v;
    r.CheckKeys(j, path, {"name", "wave", "duty", "volume", "envelope", "vibrato"});
    v.name = r.String(j, path, "name", "", 32);
    // A missing name and an empty one both arrive here as an empty string.
    if (r.Ok() && v.name.empty()) r.Fail(path + "/name", "every voice needs a name");
    // The index is cast straight to the enum, so these names must stay in the order of
    // synth::Wave's values.
    v.wave = synth::Wave(r.Choice(j, path, "wave", int(v.wave), {"square", "sawtooth", "sine", "triangle", "noise"}));
    v.duty = r.Number(j, path, "duty", v.duty, 0.01f, 0.99f);
    v.volume = r.Number(j, path, "volume", v.volume, 0, 1);
    std::string envPath = path + "/envelope";
    // An absent envelope skips the block and keeps the defaults; one that is not an object is
    // recorded as a fault by ExpectObject.
    if (auto it = j.find("envelope"); it != j.end() && r.ExpectObject(*it, envPath)) {
        r.CheckKeys(*it, envPath, {"attack", "decay", "sustain", "release"});
        v.attack = r.Number(*it, envPath, "attack", v.attack, 0, 2);
        v.decay = r.Number(*it, envPath, "decay", v.decay, 0, 5);
        v.sustain = r.Number(*it, envPath, "sustain", v.sustain, 0, 1);
        v.release = r.Number(*it, envPath, "release", v.release, 0, 2);
    }
    std::string vibPath = path + "/vibrato";
    if (auto it = j.find("vibrato"); it != j.end() && r.ExpectObject(*it, vibPath)) {
        r.CheckKeys(*it, vibPath, {"depth", "speed", "delay"});
        v.vibratoDepth = r.Number(*it, vibPath, "depth", v.vibratoDepth, 0, 2);
        v.vibratoSpeed = r.Number(*it, vibPath, "speed", v.vibratoSpeed, 0, 30);
        v.vibratoDelay = r.Number(*it, vibPath, "delay", v.vibratoDelay, 0, 5);
    }
    return v;
}

// A line is one string or an array of strings (bars, say) read one after another.
std::vector<NoteStep> ReadLine(synth::DescriptorReader& r, const nlohmann::json& j, const std::string& path,
                               bool drums) {
    std::vector<NoteStep> steps;
    auto readText = [&](const nlohmann::json& text, const std::string& at) {
        if (!text.is_string()) return r.Fail(at, "expected a line of notes (a string)");
        // Strings are joined into one line, and the synthesizer counts holds across the joins, so
        // each string is parsed with the knowledge of whether the steps before it ended in
        // anything but a rest.
        bool noteBefore = !steps.empty() && steps.back().kind != NoteStep::Kind::Rest;
        NoteLine line = ParseNoteLine(text.get_ref<const std::string&>(), drums, noteBefore);
        if (!line.Ok()) return r.Fail(at, line.error);
        // The limit covers the joined line, not each string, and is tested before the steps are
        // appended.
        if (steps.size() + line.steps.size() > kMaxStepsPerLine)
            return r.Fail(at, fmt::format("more than {} steps in one line", kMaxStepsPerLine));
        steps.insert(steps.end(), line.steps.begin(), line.steps.end());
    };
    if (j.is_array()) {
        if (!r.ExpectArray(j, path, kMaxLineStrings)) return {};
        for (size_t i = 0; i < j.size() && r.Ok(); ++i) readText(j[i], synth::DescriptorReader::Child(path, i));
    } else {
        readText(j, path);
    }
    return r.Ok() ? steps : std::vector<NoteStep>{};
}

MusicPattern ReadPattern(synth::DescriptorReader& r, const std::string& name, const nlohmann::json& j,
                         const std::string& path, const std::vector<MusicVoice>& voices) {
    MusicPattern pattern;
    pattern.name = name;
    // lines[i] belongs to voices[i]. A voice the pattern does not mention keeps an empty line and
    // stays silent.
    pattern.lines.resize(voices.size());
    if (!r.ExpectObject(j, path)) return pattern;
    std::string lengthOf;
    for (auto it = j.begin(); it != j.end() && r.Ok(); ++it) {
        std::string linePath = synth::DescriptorReader::Child(path, it.key());
        size_t voice = 0;
        while (voice < voices.size() && voices[voice].name != it.key()) ++voice;
        if (voice == voices.size()) return r.Fail(linePath, "no voice of this name"), pattern;
        // The voice has to be found before its line is read, because a noise voice's line is
        // parsed as drum hits rather than notes.
        auto steps = ReadLine(r, it.value(), linePath, voices[voice].wave == synth::Wave::Noise);
        if (!r.Ok()) break;
        // The first line read sets the pattern's length. Voice names cannot be empty, so an empty
        // lengthOf means that no line has been read yet. JSON objects iterate in key order here:
        // with 16 steps for bass and 12 for lead, bass sets 16 and lead gets the fault.
        if (lengthOf.empty()) {
            pattern.steps = steps.size();
            lengthOf = it.key();
        } else if (steps.size() != pattern.steps) {
            r.Fail(linePath, fmt::format("has {} steps but '{}' has {}: every line of a pattern has the same length",
                                         steps.size(), lengthOf, pattern.steps));
        }
        pattern.lines[voice] = std::move(steps);
    }
    // Refuses a pattern that names no voice or has only empty lines, so each accepted pattern
    // moves the song on by at least one step.
    if (r.Ok() && pattern.steps == 0) r.Fail(path, "the pattern has no steps");
    return pattern;
}

}  // namespace

size_t Song::TotalSteps() const {
    size_t total = 0;
    // A pattern counts as often as the order names it: patterns of 16 and 32 steps in the order 0,
    // 0, 1 give 64. An index out of range adds nothing.
    for (size_t index : order) total += index < patterns.size() ? patterns[index].steps : 0;
    return total;
}

Result<Song> ParseMusicDescriptor(const nlohmann::json& json, const std::string& file) {
    using R = synth::DescriptorReader;
    R r(file);
    Song song;
    if (r.ExpectObject(json, "")) {
        r.CheckKeys(json, "", {"comment", "tempo", "stepsPerBeat", "loop", "volume", "voices", "patterns", "order"});
        song.tempo = r.Number(json, "", "tempo", song.tempo, 20, 400);
        // Read as a float and cut to a whole number, so 2.5 becomes 2. The minimum of 1, with the
        // tempo's minimum of 20, keeps the divisor in StepSeconds above zero.
        song.stepsPerBeat = int(r.Number(json, "", "stepsPerBeat", float(song.stepsPerBeat), 1, 8));
        song.loop = r.Bool(json, "", "loop", song.loop);
        song.volume = r.Number(json, "", "volume", song.volume, 0, 1);
        auto voices = json.find("voices");
        // Recording the missing key first makes the next r.Ok() false, which keeps the end
        // iterator from being dereferenced. The patterns and order blocks do the same.
        if (r.Ok() && voices == json.end()) r.Fail("/voices", "missing");
        if (r.Ok() && r.ExpectArray(*voices, "/voices", kMaxVoices)) {
            for (size_t i = 0; i < voices->size() && r.Ok(); ++i) {
                song.voices.push_back(ReadVoice(r, (*voices)[i], R::Child("/voices", i)));
                // Compares the new voice with the earlier ones only. Names must be unique because
                // ReadPattern stops at the first voice that matches a key, so a second one could
                // never get a line.
                for (size_t k = 0; k + 1 < song.voices.size() && r.Ok(); ++k)
                    if (song.voices[k].name == song.voices.back().name)
                        r.Fail(R::Child("/voices", i) + "/name", "two voices have this name");
            }
        }
        auto patterns = json.find("patterns");
        if (r.Ok() && patterns == json.end()) r.Fail("/patterns", "missing");
        if (r.Ok() && r.ExpectObject(*patterns, "/patterns")) {
            // The fault also makes the loop condition below false, so no pattern of an oversized
            // set is read.
            if (patterns->size() > kMaxPatterns) r.Fail("/patterns", fmt::format("more than {} patterns", kMaxPatterns));
            for (auto it = patterns->begin(); it != patterns->end() && r.Ok(); ++it)
                song.patterns.push_back(ReadPattern(r, it.key(), it.value(), R::Child("/patterns", it.key()), song.voices));
        }
        auto order = json.find("order");
        if (r.Ok() && order == json.end()) r.Fail("/order", "missing");
        if (r.Ok() && r.ExpectArray(*order, "/order", kMaxOrder)) {
            for (size_t i = 0; i < order->size() && r.Ok(); ++i) {
                const auto& entry = (*order)[i];
                size_t index = 0;
                while (index < song.patterns.size() &&
                       !(entry.is_string() && entry.get_ref<const std::string&>() == song.patterns[index].name))
                    ++index;
                // An entry that is not a string matches no pattern and ends here too. The
                // out-of-range index is still pushed, but the fault means that the song is not
                // returned.
                if (index == song.patterns.size()) r.Fail(R::Child("/order", i), "not the name of a pattern");
                song.order.push_back(index);
            }
            if (r.Ok() && song.order.empty()) r.Fail("/order", "the song plays no pattern");
        }
        // Measured after the order is resolved, since repeats add length. At tempo 120 with 2
        // steps per beat a step lasts 0.25 s, so 480 steps make exactly 120 s and still pass.
        if (r.Ok() && song.LengthSeconds() > kMaxMusicSeconds)
            r.Fail("/order", fmt::format("the song lasts {:.1f} s, longer than {} s", song.LengthSeconds(),
                                         kMaxMusicSeconds));
    }
    if (!r.Ok()) return Failure{r.Error()};
    return song;
}

}  // namespace engine
