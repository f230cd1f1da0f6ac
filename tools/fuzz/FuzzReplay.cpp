// libFuzzer target: any bytes as a replay file. The reader must give a replay or one error line, never a
// crash; an accepted replay applies to an input state frame by frame.
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/input/Replay.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetConsole(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto replay = engine::ReplayPlayer::Parse(text, "fuzz.replay");
    if (!replay) {
        if (replay.Error().empty() || replay.Error().find('\n') != std::string::npos) std::abort();
        return 0;
    }
    if (replay->FrameCount() < 0 || replay->FrameCount() > engine::MaxReplayFrames) std::abort();
    engine::InputState input;
    int frames = std::min(replay->FrameCount(), 20000);
    for (int i = 0; i < frames; ++i) {
        input.BeginFrame();
        replay->ApplyFrame(i, input);
        input.ApplyGamepadToKeys();
    }
    return 0;
}
