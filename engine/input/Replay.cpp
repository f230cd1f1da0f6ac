/*
 * Turns a run's input events into replay text and reads that text back. While recording, an
 * observer on the InputState passes events to Record, which stamps them with a frame counter that
 * EndFrame advances; ToText then groups them by frame and Save writes the result. For playback,
 * Load reads the file under a size cap and hands it to Parse, which checks it line by line and
 * builds one entry per frame that had events. ApplyFrame looks a frame up in that sorted list and
 * feeds its events to an InputState. ToText and Parse must change together.
 */
#include "engine/input/Replay.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/input/ReplayFormat.h"

namespace engine {
namespace {

// The recorder starts a new line for the same frame past this length, well below the reader's limit.
constexpr size_t kSplitLineAt = 4096;

// The whole string must be the number: "12x" fails because parsing stops before the end, and a
// value too large for T fails through ec. A leading '+' or space is refused too.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool TakePrefix(std::string_view& s, std::string_view prefix) {
    if (s.substr(0, prefix.size()) != prefix) return false;
    s.remove_prefix(prefix.size());
    return true;
}

// Runs of spaces give no empty parts: "12  K+A " becomes "12" and "K+A". The parts are views into
// the line's text and must not outlive it.
std::vector<std::string_view> Split(std::string_view line) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= line.size()) {
        size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        if (end > start) parts.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

bool IsValidReplaySceneName(std::string_view scene) {
    if (scene.empty() || scene.size() > 128) return false;
    return std::all_of(scene.begin(), scene.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.' || c == '/' || c == ' ';
    });
}

namespace {
// Scene names keep their spaces as '+' in the header, whose fields are separated by spaces.
std::string EncodeSceneName(std::string name) {
    // IsValidReplaySceneName refuses '+', so for a valid name this swap can be undone without
    // ambiguity.
    std::replace(name.begin(), name.end(), ' ', '+');
    return name;
}
std::string DecodeSceneName(std::string_view token) {
    std::string name(token);
    std::replace(name.begin(), name.end(), '+', ' ');
    return name;
}
}  // namespace

ReplayRecorder::ReplayRecorder(uint64_t seed_, std::string scene_) : seed(seed_), scene(std::move(scene_)) {}

void ReplayRecorder::Attach(InputState& state) {
    state.SetObserver([this](const InputEvent& e) { Record(e); });
}

void ReplayRecorder::Detach(InputState& state) { state.SetObserver(nullptr); }

// The frame counter never decreases, so events stay sorted by frame; ToText relies on that to keep
// a frame's events together.
void ReplayRecorder::Record(const InputEvent& event) { events.emplace_back(frame, event); }

// With frame at 5 and an event stamped 5, the result is max(5, 6) = 6 even before EndFrame runs.
// Parse refuses frame indices that are not below this count.
int ReplayRecorder::FrameCount() const {
    return events.empty() ? frame : std::max(frame, events.back().first + 1);
}

std::string ReplayRecorder::ToText() const {
    std::string out = fmt::format("{} {} seed={} scene={} frames={}\n", ReplayMagic, ReplayVersion, seed, EncodeSceneName(scene),
                                  FrameCount());
    size_t lineStart = out.size();
    int lineFrame = -1;
    for (const auto& [f, e] : events) {
        // The length is tested before a token is added, so a line can pass 4096 characters by one
        // token. The continuation line repeats the frame index, and Parse joins the two again.
        if (f != lineFrame || out.size() - lineStart > kSplitLineAt) {
            if (lineFrame >= 0) out += '\n';
            lineStart = out.size();
            lineFrame = f;
            out += fmt::format("{}", f);
        }
        out += ' ';
        replay_format::AppendToken(e, out);
    }
    if (lineFrame >= 0) out += '\n';
    out += "end\n";
    return out;
}

Result<void> ReplayRecorder::Save(const std::string& path) const {
    // ToText does not check the name; a line break in it, for example, would split the header.
    if (!IsValidReplaySceneName(scene))
        return Failure{fmt::format("{}: scene name '{}' cannot be stored in a replay", path, Log::Escape(scene))};
    std::string text = ToText();
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    // The flush brings a late write error, such as a full disk, to light here, because the result
    // of fclose is dropped by the unique_ptr.
    if (!file || std::fwrite(text.data(), 1, text.size(), file.get()) != text.size() || std::fflush(file.get()) != 0)
        return Failure{fmt::format("{}: cannot write the replay", path)};
    return {};
}

Result<ReplayPlayer> ReplayPlayer::Load(const std::string& path) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return Failure{fmt::format("{}: cannot open the replay", path)};
    // Read at most one byte past the limit, so that a huge or endless file is refused without reading it.
    std::string text;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        text.append(buffer, n);
        if (text.size() > MaxReplayFileSize)
            return Failure{fmt::format("{}: the replay is larger than {} MiB", path, MaxReplayFileSize >> 20)};
    }
    // fread returns 0 both at the end of the file and on an error; without this test a failed read
    // would pass for a short file.
    if (std::ferror(file.get())) return Failure{fmt::format("{}: cannot read the replay", path)};
    return Parse(text, path);
}

Result<ReplayPlayer> ReplayPlayer::Parse(std::string_view text, const std::string& name) {
    int lineNumber = 0;
    // Captures lineNumber by reference, so a message names the line being read at the time of the
    // call.
    auto fail = [&](std::string message) { return Failure{fmt::format("{}:{}: {}", name, lineNumber, message)}; };
    if (text.size() > MaxReplayFileSize)
        return (lineNumber = 1, fail(fmt::format("the replay is larger than {} MiB", MaxReplayFileSize >> 20)));

    ReplayPlayer player;
    bool ended = false;
    int lastFrame = -1;
    std::string tokenError;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // For a last line without a newline this lands one past the text's size, which ends the
        // loop.
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > MaxReplayLineLength)
            return fail(fmt::format("line is longer than {} characters", MaxReplayLineLength));

        if (lineNumber == 1) {
            auto f = Split(line);
            if (f.empty() || f[0] != ReplayMagic)
                return fail(fmt::format("not a replay (the first line must start with '{}')", ReplayMagic));
            int version = 0;
            if (f.size() < 2 || !ParseNumber(f[1], version) || version != ReplayVersion)
                return fail(fmt::format("unsupported replay version '{}' (this game reads version {})",
                                        Log::Escape(f.size() < 2 ? "" : f[1], 40), ReplayVersion));
            std::string_view seed = f.size() > 2 ? f[2] : "", scene = f.size() > 3 ? f[3] : "",
                             frames = f.size() > 4 ? f[4] : "";
            // The fields have a fixed order and number. TakePrefix strips the label in place, so
            // "seed=42" leaves "42" for ParseNumber below.
            if (f.size() != 5 || !TakePrefix(seed, "seed=") || !TakePrefix(scene, "scene=") ||
                !TakePrefix(frames, "frames="))
                return fail("bad header (expected 'skipjack-replay 1 seed=N scene=NAME frames=N')");
            if (!ParseNumber(seed, player.seed))
                return fail(fmt::format("bad seed '{}'", Log::Escape(seed, 40)));
            std::string sceneName = DecodeSceneName(scene);
            // The validity check runs first and refuses an empty name, so front() and back() have
            // a character to read. "+Level1" decodes to a leading space and is refused.
            if (!IsValidReplaySceneName(sceneName) || sceneName.front() == ' ' || sceneName.back() == ' ')
                return fail(fmt::format("bad scene name '{}'", Log::Escape(scene, 130)));
            if (!ParseNumber(frames, player.frameCount) || player.frameCount < 0 ||
                player.frameCount > MaxReplayFrames)
                return fail(fmt::format("bad frame count '{}'", Log::Escape(frames, 40)));
            player.scene = std::move(sceneName);
            continue;
        }
        if (ended) {
            // One blank line may follow "end" if it closes the text; a second one fails.
            if (line.empty() && pos >= text.size()) break;
            return fail("text after the 'end' line");
        }
        if (line == "end") {
            ended = true;
            continue;
        }
        auto parts = Split(line);
        if (parts.empty()) return fail("empty line");
        int index = 0;
        if (!ParseNumber(parts[0], index) || index < 0)
            return fail(fmt::format("expected a frame index or 'end', found '{}'", Log::Escape(parts[0], 40)));
        // An equal index is allowed, since a long frame is split over several lines.
        if (index < lastFrame)
            return fail(fmt::format("frame {} comes after frame {}: frames out of order", index, lastFrame));
        if (index >= player.frameCount)
            return fail(fmt::format("frame {} is past the frame count {} of the header", index, player.frameCount));
        if (parts.size() < 2) return fail(fmt::format("frame {} has no events", index));
        // Lines with the same index share one Frame: "12 K+A" followed by "12 K-A" gives a single
        // entry with two events. Indices therefore strictly ascend, which the binary search in
        // Events needs.
        if (index != lastFrame) player.frames.push_back(Frame{index, {}});
        lastFrame = index;
        // Taken after push_back, which may move the frames and would leave an earlier reference
        // dangling.
        auto& events = player.frames.back().events;
        for (size_t i = 1; i < parts.size(); ++i) {
            auto e = replay_format::ParseToken(parts[i], tokenError);
            if (!e) return fail(tokenError);
            events.push_back(*e);
        }
    }
    if (lineNumber == 0) return (lineNumber = 1, fail("empty file"));
    if (!ended) return fail("the 'end' line is missing: the replay was cut short");
    return player;
}

// Finds the first entry whose index is not below frameIndex, then checks for an exact match; a
// frame without events, or outside the run, gives an empty span. The span points into the player's
// storage.
std::span<const InputEvent> ReplayPlayer::Events(int frameIndex) const {
    auto it = std::lower_bound(frames.begin(), frames.end(), frameIndex,
                               [](const Frame& f, int i) { return f.index < i; });
    if (it == frames.end() || it->index != frameIndex) return {};
    return it->events;
}

void ReplayPlayer::ApplyFrame(int frameIndex, InputState& state) const {
    for (const InputEvent& e : Events(frameIndex)) state.Apply(e);
}

}  // namespace engine
