#pragma once
// Recording and replaying a run's input. A replay holds the run's seed, its first scene and, per frame,
// the input events that frame applied, in order; applying them to a fresh InputState at the same
// frames reproduces every frame's input exactly.
//
// File format (text, one line each, diff-friendly):
//
//   skipjack-replay 1 seed=42 scene=Level1 frames=500
//   0 G+0
//   12 K+Space P+0@640,360
//   13 K-Space P~0@650.5,360 P-0@650.5,362
//   40 B+0:South A0:LeftX=-0.75
//   end
//
// Header: magic, format version (1), the seed, the scene name (letters, digits, _ - . / and spaces,
// each space written as '+'), the
// number of frames the run lasted. Then one line per frame that had events: the frame index, then its
// events separated by single spaces. Frame indices never decrease and stay below the frame count; a
// frame may continue on the next line with the same index (long frames are split). Events:
//   K+NAME / K-NAME       key down / up, NAME from the key name table ("A", "0", "Space", "LeftArrow")
//   P+ID@X,Y  P~ID@X,Y  P-ID@X,Y   pointer down / move / up at screen pixels (mouse is 0, fingers 1..)
//   G+SLOT / G-SLOT       gamepad connected / disconnected
//   B+SLOT:BUTTON / B-SLOT:BUTTON  gamepad button down / up ("South", "Start", "DpadLeft" ...)
//   ASLOT:AXIS=VALUE      gamepad axis ("LeftX", "LeftY", "RightX", "RightY", "LeftTrigger",
//                         "RightTrigger") in [-1, 1]
// The last line is "end"; a file without it was cut short. Files over 16 MiB or with lines over
// 16 KiB are refused.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/input/InputEvent.h"

namespace engine {

class InputState;

inline constexpr std::string_view ReplayMagic = "skipjack-replay";
inline constexpr int ReplayVersion = 1;
inline constexpr size_t MaxReplayFileSize = 16u << 20;
inline constexpr size_t MaxReplayLineLength = 16u << 10;
inline constexpr int MaxReplayFrames = 100'000'000;

/// True for names a replay header can carry: 1 to 128 of letters, digits, '_', '-', '.', '/', ' '.
bool IsValidReplaySceneName(std::string_view scene);

class ReplayRecorder {
public:
    ReplayRecorder(uint64_t seed, std::string scene);

    /// Records every event that changes `state` into the current frame, until Detach. The recorder
    /// must outlive the attachment.
    void Attach(InputState& state);
    static void Detach(InputState& state);

    /// Adds one event to the current frame (Attach calls this).
    void Record(const InputEvent& event);
    /// Ends the current frame; events after it belong to the next one.
    void EndFrame() { ++frame; }
    /// Frames ended so far (the current one counts too once it has events).
    int FrameCount() const;

    std::string ToText() const;
    /// Writes the replay, or one line naming the file and the fault.
    Result<void> Save(const std::string& path) const;

private:
    uint64_t seed;
    std::string scene;
    int frame = 0;
    std::vector<std::pair<int, InputEvent>> events;
};

class ReplayPlayer {
public:
    /// Reads a replay file, or one line naming the file
    /// and the line ("runs/a.replay:7: unknown key name 'Spce' (valid names: ...)").
    static Result<ReplayPlayer> Load(const std::string& path);
    /// Parses replay text; `name` stands for the file in error messages.
    static Result<ReplayPlayer> Parse(std::string_view text, const std::string& name);

    /// Applies the events recorded for this frame, in recorded order (nothing for a frame without).
    void ApplyFrame(int frameIndex, InputState& state) const;
    std::span<const InputEvent> Events(int frameIndex) const;

    int FrameCount() const { return frameCount; }
    uint64_t Seed() const { return seed; }
    const std::string& Scene() const { return scene; }

private:
    struct Frame {
        int index;
        std::vector<InputEvent> events;
    };
    uint64_t seed = 0;
    std::string scene;
    int frameCount = 0;
    std::vector<Frame> frames;  // ascending index
};

}  // namespace engine
