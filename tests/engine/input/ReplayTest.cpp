/*
 * Records input frame by frame, writes it as text, reads it back and checks that a fresh
 * InputState goes through the same states. The recorder is attached to a live state, takes the
 * events given to it and closes a frame at EndFrame. Playback must follow the live order:
 * BeginFrame, the frame's events, then ApplyGamepadToKeys. The other tests pin the text format and
 * the messages for files that are refused.
 */
#include "engine/input/Replay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Random.h"
#include "engine/input/InputState.h"
#include "tests/Succeeded.h"

namespace engine {
namespace {

using Action = InputState::Action;

// What a game can read from the input in one frame. Comparison is member by member and exact for
// floats, so a position or axis value that lost digits in the text would make a frame differ.
struct Snapshot {
    std::vector<int> keys;  // per key: held | pressed << 1 | released << 2
    std::vector<int> actions;
    std::vector<Pointer> pointers;
    std::vector<Gamepad> pads;
    bool operator==(const Snapshot&) const = default;
};

// Packs three flags into a number: a key pressed this frame and still held is 1 + 2 = 3, and one
// tapped within the frame is 2 + 4 = 6.
Snapshot Take(const InputState& s) {
    Snapshot out;
    for (size_t i = 1; i < KeyCount; ++i) {
        auto k = static_cast<Key>(i);
        out.keys.push_back(s.GetKey(k) | s.GetKeyDown(k) << 1 | s.GetKeyUp(k) << 2);
    }
    for (size_t i = 0; i < InputState::ActionCount; ++i) {
        auto a = static_cast<Action>(i);
        out.actions.push_back(s.GetAction(a) | s.GetActionDown(a) << 1 | s.GetActionUp(a) << 2);
    }
    out.pointers = s.Pointers();
    out.pads = s.Gamepads();
    return out;
}

// The process id keeps test runs going on at the same time from overwriting each other's files.
std::string TempPath(const std::string& name) {
    return (std::filesystem::path(::testing::TempDir()) / ("skipjack-" + std::to_string(::getpid()) + "-" + name)).string();
}

// Binary mode writes line ends as given. The temporary stream closes at the end of the statement,
// so the file is complete on return.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Sends a random mix of events, including ones the state ignores, such as moves of pointers that
// are not down and input for pads that are not connected. The integer Range leaves out its upper
// bound, which the key lookup depends on: seven keys, indices 0 to 6.
void ApplyRandomEvents(Random& r, InputState& s, int frame) {
    const Key keys[] = {Key::A, Key::D, Key::Space, Key::UpArrow, Key::Escape, Key::X, Key::Digit1};
    int count = frame == 250 ? 600 : r.Range(0, 6);  // one frame long enough to need several lines
    for (int i = 0; i < count; ++i) {
        int id = r.Range(0, 4);
        Vector2 pos{r.Range(0.0f, 1280.0f), r.Range(0.0f, 720.0f)};
        switch (r.Range(0, 8)) {
            case 0: s.SetKey(keys[r.Range(0, 7)], r.Range(0, 2) == 0); break;
            case 1: s.PointerDown(id, pos); break;
            case 2: s.PointerMove(id, pos); break;
            case 3: s.PointerUp(id, pos); break;
            case 4: s.ConnectGamepad(r.Range(0, 2)); break;
            // Carried out only one time in six, so that pads stay connected long enough to build
            // up held buttons.
            case 5: if (r.Range(0, 6) == 0) s.DisconnectGamepad(r.Range(0, 2)); break;
            case 6: s.SetGamepadButton(r.Range(0, 2), static_cast<GamepadButton>(r.Range(0, 12)), r.Range(0, 2)); break;
            // Reaches past 1 on both sides, so that clamped values are recorded and replayed too.
            default: s.SetGamepadAxis(r.Range(0, 2), static_cast<GamepadAxis>(r.Range(0, 6)), r.Range(-1.2f, 1.2f));
        }
    }
}

TEST(Replay, RoundTripReproducesEveryFrame) {
    constexpr int kFrames = 500;
    // The fixed seed gives the same numbers on each run, so a failing frame can be found again.
    Random r(1234);
    InputState live;
    ReplayRecorder recorder(987654321987ull, "Level1_2");
    recorder.Attach(live);
    std::vector<Snapshot> expected;
    for (int f = 0; f < kFrames; ++f) {
        live.BeginFrame();
        ApplyRandomEvents(r, live, f);
        live.ApplyGamepadToKeys();
        // Taken after the pad has fed the keys. Playback takes its snapshot at the same point,
        // otherwise the two could not match.
        expected.push_back(Take(live));
        recorder.EndFrame();
    }
    ReplayRecorder::Detach(live);

    std::string path = TempPath("roundtrip.replay");
    ASSERT_TRUE(Succeeded(recorder.Save(path)));
    auto player = ReplayPlayer::Load(path);
    // Removed before playback starts, so the player has to have read everything into memory.
    std::filesystem::remove(path);
    ASSERT_TRUE(player) << player.Error();
    EXPECT_EQ(player->FrameCount(), kFrames);
    EXPECT_EQ(player->Seed(), 987654321987ull);
    EXPECT_EQ(player->Scene(), "Level1_2");
    // Far below the 600 sent, as part of them may be ignored. It still shows that a frame spread
    // over several lines comes back as one.
    EXPECT_GT(player->Events(250).size(), 100u);

    InputState replayed;
    for (int f = 0; f < kFrames; ++f) {
        replayed.BeginFrame();
        player->ApplyFrame(f, replayed);
        replayed.ApplyGamepadToKeys();
        ASSERT_EQ(Take(replayed), expected[f]) << "frame " << f;
    }
}

TEST(Replay, TextIsReadable) {
    InputState s;
    ReplayRecorder recorder(7, "MainMenu");
    recorder.Attach(s);
    // A frame without events gets no line, so the text starts at frame 1. The empty last frame
    // shows only in the header's count of 4.
    recorder.EndFrame();
    s.SetKey(Key::Space, true);
    s.PointerDown(0, {640, 360.5f});
    recorder.EndFrame();
    s.ConnectGamepad(0);
    s.SetGamepadButton(0, GamepadButton::South, true);
    s.SetGamepadAxis(0, GamepadAxis::LeftX, -0.75f);
    s.SetKey(Key::Space, false);
    recorder.EndFrame();
    recorder.EndFrame();
    EXPECT_EQ(recorder.ToText(),
              "skipjack-replay 1 seed=7 scene=MainMenu frames=4\n"
              "1 K+Space P+0@640,360.5\n"
              "2 G+0 B+0:South A0:LeftX=-0.75 K-Space\n"
              "end\n");
}

TEST(Replay, SaveRefusesASceneNameTheHeaderCannotHold) {
    // The header separates its fields by blanks, so a name with a tab in it is refused when saving
    // instead of giving a file that cannot be read back.
    ReplayRecorder recorder(1, "Level\t1");
    std::string error = FailureOf(recorder.Save(TempPath("bad-scene.replay")));
    EXPECT_NE(error.find("scene name"), std::string::npos) << error;
}

TEST(Replay, MalformedFilesGiveOneErrorWithTheLine) {
    const std::string header = "skipjack-replay 1 seed=5 scene=Level1 frames=10\n";
    struct Case {
        const char* what;
        std::string text;
        std::string expected;  // after "<path>:"
    };
    const Case cases[] = {
        {"empty", "", "1: empty file"},
        {"bad magic", "skipjack-save 1 seed=5 scene=Level1 frames=10\nend\n", "1: not a replay"},
        {"bad version", "skipjack-replay 2 seed=5 scene=Level1 frames=10\nend\n", "1: unsupported replay version '2'"},
        {"header fields", "skipjack-replay 1 seed=5 frames=10\nend\n", "1: bad header"},
        {"bad seed", "skipjack-replay 1 seed=-5 scene=Level1 frames=10\nend\n", "1: bad seed '-5'"},
        {"bad scene", "skipjack-replay 1 seed=5 scene=..\x01 frames=10\nend\n", "1: bad scene name"},
        {"bad frame count", "skipjack-replay 1 seed=5 scene=Level1 frames=lots\nend\n", "1: bad frame count 'lots'"},
        {"unknown key", header + "0 K+A\n3 K+Spce\nend\n", "3: unknown key name 'Spce' (valid names: A, B,"},
        {"unknown event", header + "0 Q+1\nend\n", "2: unknown event 'Q+1'"},
        {"bad pointer", header + "0 P+1@12\nend\n", "2: bad pointer event 'P+1@12'"},
        {"pointer id", header + "0 P+99@1,2\nend\n", "2: pointer id 99 is outside 0..63"},
        {"nan position", header + "0 P+1@nan,2\nend\n", "2: bad pointer event"},
        {"pad slot", header + "0 G+8\nend\n", "2: gamepad slot 8 is outside 0..7"},
        {"pad button", header + "0 B+0:Select\nend\n", "2: unknown gamepad button 'Select'"},
        {"pad axis", header + "0 A0:Wheel=1\nend\n", "2: unknown gamepad axis 'Wheel'"},
        {"axis value", header + "0 A0:LeftX=3\nend\n", "2: bad axis value"},
        {"out of order", header + "4 K+A\n2 K-A\nend\n", "3: frame 2 comes after frame 4: frames out of order"},
        {"past frame count", header + "4 K+A\n10 K-A\nend\n", "3: frame 10 is past the frame count 10"},
        {"frame without events", header + "4\nend\n", "2: frame 4 has no events"},
        {"not a frame", header + "four K+A\nend\n", "2: expected a frame index or 'end', found 'four'"},
        {"empty line", header + "\n4 K+A\nend\n", "2: empty line"},
        {"missing end", header + "4 K+A\n5 K-A\n", "3: the 'end' line is missing"},
        {"cut mid-line", header + "4 K+A\n5 K-", "3: unknown key name ''"},
        {"text after end", header + "4 K+A\nend\n5 K-A\n", "4: text after the 'end' line"},
        {"long line", header + "1 " + std::string(20000, 'K') + "\nend\n", "2: line is longer than 16384"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = TempPath("malformed.replay");
        WriteFile(path, c.text);
        auto player = ReplayPlayer::Load(path);
        std::filesystem::remove(path);
        std::string error = FailureOf(player);
        // rfind with position 0 can match only at the very start, so this tests that the message
        // begins with the path, line and text.
        EXPECT_EQ(error.rfind(path + ":" + c.expected, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(Replay, AcceptsContinuedFramesAndWindowsLineEnds) {
    // Frame 3 has two lines: a repeated frame number is not out of order, and the events are
    // joined in file order. The carriage returns must be dropped, or the last line would not read
    // as 'end'.
    auto player = ReplayPlayer::Parse(
        "skipjack-replay 1 seed=5 scene=Level1 frames=10\r\n3 K+A\r\n3 K-A K+D\r\nend\r\n", "x.replay");
    ASSERT_TRUE(player) << player.Error();
    auto events = player->Events(3);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], InputEvent::KeyChange(Key::A, true));
    EXPECT_EQ(events[1], InputEvent::KeyChange(Key::A, false));
    EXPECT_EQ(events[2], InputEvent::KeyChange(Key::D, true));
    // A frame within the count but without a line has no events; that is not an error.
    EXPECT_TRUE(player->Events(4).empty());
}

TEST(Replay, RefusesOverLargeAndMissingFiles) {
    std::string path = TempPath("huge.replay");
    {
        // The stream lives in its own block, so it is closed and fully written before Load reads
        // the file.
        std::ofstream out(path, std::ios::binary);
        out << "skipjack-replay 1 seed=5 scene=Level1 frames=10\n";
        std::string block(1 << 20, ' ');
        // Seventeen blocks of 1 MiB pass the 16 MiB limit. They also form one line that is far too
        // long, so the expected message shows that the size is checked first.
        for (int i = 0; i < 17; ++i) out << block;
    }
    EXPECT_EQ(FailureOf(ReplayPlayer::Load(path)), path + ": the replay is larger than 16 MiB");
    std::filesystem::remove(path);

    std::string error = FailureOf(ReplayPlayer::Load(TempPath("no-such.replay")));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
