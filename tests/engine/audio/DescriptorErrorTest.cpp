/*
 * Feeds faulty sound descriptors to the synthesizer and checks the one-line message each gives:
 * the file, then the JSON path of the fault, then the reason. A table covers faults of content in
 * effects and songs, and a second test covers text that is not JSON, is too large or cannot be
 * read. A failure still returns a clip, silent and under the requested name, so callers have
 * something to play.
 */
#include "engine/audio/AudioDescriptorFile.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct DescriptorCase {
    AudioDescriptorKind kind;
    std::string text;
    const char* fragment;  // expected after "FILE: "
};

// Shared by the songs built below: a pitched voice and a noise voice, whose lines take drum
// letters instead of notes.
const char* kVoices = R"("voices": [{"name": "lead"}, {"name": "drums", "wave": "noise"}])";

// Both arguments are raw JSON pasted in unchecked, so a case can put a fault in either and leave
// the rest of the song valid.
std::string SongText(const std::string& patterns, const std::string& order = R"(["A"])") {
    return std::string("{") + kVoices + R"(, "patterns": )" + patterns + R"(, "order": )" + order + "}";
}

TEST(DescriptorErrors, NameTheFileAndTheJsonPath) {
    using K = AudioDescriptorKind;
    // 200 rests played five times make 1000 steps. At the default 0.25 s a step that is the 250.0
    // s named in the expected message.
    std::string spaced;
    for (int i = 0; i < 200; ++i) spaced += ". ";
    const std::string longSong = SongText(R"({"A": {"lead": ")" + spaced + R"("}})", R"(["A","A","A","A","A"])");
    // Some rows have more than one fault, and the fragment fixes which is reported: the tempo of
    // 1000 comes before the absent voices. The envelope row with three times of 2 has each value
    // in range and only the sum of 6 too long. For a line given as an array, the path ends in the
    // entry's index and steps count from that entry's start, so `x` is step 2 of entry 1.
    const DescriptorCase cases[] = {
        {K::Effect, R"([1, 2])", "/: expected an object"},
        {K::Effect, R"({"wave": "tri"})", "/wave: expected one of square, sawtooth, sine, triangle, noise"},
        {K::Effect, R"({"frequency": "high"})", "/frequency: expected a number from 20 to 20000"},
        {K::Effect, R"({"frequency": 5})", "/frequency: expected a number"},
        {K::Effect, R"({"envelope": {"decay": -1}})", "/envelope/decay: expected a number from 0 to 5"},
        {K::Effect, R"({"envelope": {"attack": 2, "sustain": 2, "decay": 2}})", "/envelope: attack + sustain + decay"},
        {K::Effect, R"({"envelope": {"sustain": 0}})", "/envelope: the effect is shorter than 5 ms"},
        {K::Effect, R"({"envelope": {"sustian": 1}})", "/envelope/sustian: unknown field"},
        {K::Effect, R"({"arpeggio": 5})", "/arpeggio: expected an object"},
        {K::Effect, R"({"volume": 1.5})", "/volume: expected a number from 0 to 1"},
        {K::Music, R"({"tempo": 120})", "/voices: missing"},
        {K::Music, SongText(R"({"A": {"lead": "C4 H4"}})"), "/patterns/A/lead: step 2 (column 4): 'H4' is not a note"},
        {K::Music, SongText(R"({"A": {"lead": ["C4 D4", "- x"]}})"), "/patterns/A/lead/1: step 2 (column 3)"},
        {K::Music, SongText(R"({"A": {"drums": "K - "}})"), "/patterns/A/drums: step 2"},
        {K::Music, SongText(R"({"A": {"bass": "C4"}})"), "/patterns/A/bass: no voice of this name"},
        {K::Music, SongText(R"({"A": {"lead": "C4 D4", "drums": "K"}})"), "/patterns/A/lead: has 2 steps but 'drums' has 1"},
        {K::Music, SongText(R"({"A": {"lead": "C4"}})", R"(["A", "B"])"), "/order/1: not the name of a pattern"},
        {K::Music, SongText(R"({"A": {"lead": "C4"}})", "[]"), "/order: the song plays no pattern"},
        {K::Music, SongText(R"({"A": {}})"), "/patterns/A: the pattern has no steps"},
        {K::Music, longSong, "/order: the song lasts 250.0 s, longer than 120 s"},
        {K::Music, R"({"voices": [{"name": "a"}, {"name": "a"}]})", "/voices/1/name: two voices have this name"},
        {K::Music, R"({"voices": [{"wave": "square"}]})", "/voices/0/name: every voice needs a name"},
        {K::Music, R"({"voices": [{"name": "a", "envelope": {"sustain": 2}}]})", "/voices/0/envelope/sustain: expected a number from 0 to 1"},
        {K::Music, R"({"tempo": 1000})", "/tempo: expected a number from 20 to 400"},
    };
    for (const DescriptorCase& c : cases) {
        SynthesizedClip r = SynthesizeDescriptorText(c.text, "audio/x.json", "x", c.kind);
        ASSERT_FALSE(r.Ok()) << c.text;
        // A search backwards from position 0 can match only at the start, so the message must
        // begin with the file name.
        EXPECT_EQ(r.error.rfind("audio/x.json: ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << "wanted: " << c.fragment << "\n   got: " << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line";
        EXPECT_EQ(r.clip.Name(), "x");
        EXPECT_NEAR(r.clip.LengthSeconds(), kSilentClipSeconds, 1e-3);
        // ASSERT stops at the first sample that is not zero, where EXPECT would print a failure
        // for each.
        for (int16_t s : r.clip.Samples()) ASSERT_EQ(s, 0);
    }
}

TEST(DescriptorErrors, BadJsonAndBadFiles) {
    SynthesizedClip r = SynthesizeDescriptorText(R"({"wave": )", "sfx/a.json", "a", AudioDescriptorKind::Effect);
    EXPECT_NE(r.error.find("sfx/a.json: /: malformed JSON at byte"), std::string::npos) << r.error;

    // One byte over the limit. Spaces alone are not valid JSON either, so the message shows that
    // size is reported ahead of syntax.
    std::string huge(kMaxDescriptorBytes + 1, ' ');
    r = SynthesizeDescriptorText(huge, "sfx/big.json", "big", AudioDescriptorKind::Effect);
    EXPECT_NE(r.error.find("sfx/big.json: larger than"), std::string::npos) << r.error;

    r = SynthesizeDescriptorFile("/nonexistent/sfx/gone.json", "gone", AudioDescriptorKind::Effect);
    EXPECT_NE(r.error.find("/nonexistent/sfx/gone.json: cannot be read"), std::string::npos) << r.error;
    EXPECT_EQ(r.clip.Name(), "gone");
}

}  // namespace
}  // namespace engine
