/*
 * Checks the parser that turns a line of text into steps: notes, drum hits, holds and rests. A
 * flag chooses between note lines and drum lines, which accept different tokens. Good lines are
 * checked step by step; bad ones must give no steps, only a message with the step and column of
 * the first fault.
 */
#include "engine/audio/NoteNotation.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Kind = NoteStep::Kind;

TEST(NoteNotation, NotesGiveTheirMidiNumbers) {
    struct Case { const char* token; int midi; };
    // The number is 12 × (octave + 1) plus the semitone above C, so Bb2 is 36 + 10 = 46. A flat
    // can cross into the octave below: Cb4 is 60 - 1 = 59, the same as B3.
    const Case cases[] = {{"C4", 60}, {"A4", 69}, {"C#4", 61}, {"Db4", 61}, {"F#3", 54}, {"Bb2", 46},
                          {"B3", 59}, {"Cb4", 59}, {"C0", 12}, {"G8", 115}, {"E5", 76}};
    for (const Case& c : cases) {
        NoteLine line = ParseNoteLine(c.token, false);
        ASSERT_TRUE(line.Ok()) << c.token << ": " << line.error;
        ASSERT_EQ(line.steps.size(), 1u) << c.token;
        EXPECT_EQ(line.steps[0].kind, Kind::Note) << c.token;
        EXPECT_EQ(line.steps[0].midi, c.midi) << c.token;
    }
}

TEST(NoteNotation, RestsHoldsAndBarLines) {
    NoteLine line = ParseNoteLine("C4 E4 G4 - | C5 . .\t-", false);
    ASSERT_FALSE(line.Ok());  // the last hold follows a rest

    line = ParseNoteLine("C4 E4 G4 - | C5 . . |", false);
    ASSERT_TRUE(line.Ok()) << line.error;
    // Seven steps from nine tokens, as bar lines separate but take no time.
    const Kind expected[] = {Kind::Note, Kind::Note, Kind::Note, Kind::Hold, Kind::Note, Kind::Rest, Kind::Rest};
    ASSERT_EQ(line.steps.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(line.steps[i].kind, expected[i]) << i;
    EXPECT_EQ(line.steps[4].midi, 72);

    EXPECT_TRUE(ParseNoteLine("", false).Ok());
    // The last argument says a note is already sounding when the line begins, so it may open with
    // a hold.
    EXPECT_TRUE(ParseNoteLine("- - C4", false, true).Ok()) << "a line may continue the note before it";
}

TEST(NoteNotation, DrumLines) {
    // A bar line needs no spaces round it: `S|K` is two hits.
    NoteLine line = ParseNoteLine("K . H S|K", true);
    ASSERT_TRUE(line.Ok()) << line.error;
    ASSERT_EQ(line.steps.size(), 5u);
    EXPECT_EQ(line.steps[0].drum, DrumHit::Kick);
    EXPECT_EQ(line.steps[1].kind, Kind::Rest);
    EXPECT_EQ(line.steps[2].drum, DrumHit::Hat);
    EXPECT_EQ(line.steps[3].drum, DrumHit::Snare);
    EXPECT_EQ(line.steps[4].kind, Kind::Drum);
}

TEST(NoteNotation, BadTokensReportStepAndColumn) {
    struct Case { const char* text; bool drums; size_t step, column; const char* fragment; };
    // Steps and columns both count from 1, and columns count characters. In `C4 | K` the bar line
    // is no step, so K is step 2 although it stands at column 6.
    const Case cases[] = {
        {"C4 H4", false, 2, 4, "'H4' is not a note"},
        {"C4 E4 c5", false, 3, 7, "'c5' is not a note"},
        {"C9", false, 1, 1, "not a note"},
        {"C#", false, 1, 1, "not a note"},
        {"C##4", false, 1, 1, "not a note"},
        {"C4x", false, 1, 1, "not a note"},
        {"- C4", false, 1, 1, "no note sounds before it"},
        {"C4 . -", false, 3, 6, "no note sounds before it"},
        {"C4 | K", false, 2, 6, "'K' is not a note"},
        {"K S X", true, 3, 5, "'X' is not a drum"},
        {"K C4", true, 2, 3, "not a drum"},
        {"K -", true, 2, 3, "no holds"},
    };
    for (const Case& c : cases) {
        NoteLine line = ParseNoteLine(c.text, c.drums);
        ASSERT_FALSE(line.Ok()) << c.text;
        EXPECT_EQ(line.errorStep, c.step) << c.text;
        EXPECT_EQ(line.errorColumn, c.column) << c.text;
        EXPECT_NE(line.error.find(c.fragment), std::string::npos) << c.text << " -> " << line.error;
        EXPECT_NE(line.error.find("step " + std::to_string(c.step)), std::string::npos) << line.error;
        // The steps read before the fault are dropped too, so a caller cannot play half a line.
        EXPECT_TRUE(line.steps.empty());
    }
}

TEST(NoteNotation, LongLinesAreBounded) {
    std::string text;
    // The `<=` makes one rest more than the limit, and the error must point at that first step too
    // many.
    for (size_t i = 0; i <= kMaxStepsPerLine; ++i) text += ". ";
    NoteLine line = ParseNoteLine(text, false);
    EXPECT_FALSE(line.Ok());
    EXPECT_EQ(line.errorStep, kMaxStepsPerLine + 1);
}

}  // namespace
}  // namespace engine
