/*
 * Looks up values in a controller that is already read: a track's value or a clip's frame at a
 * given time, and a state's or parameter's index by name. It keeps no state of its own, and a
 * failed lookup gives -1.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

namespace engine {

float PropertyTrack::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two checks above leave a time strictly inside the track, so both neighbours exist. Keys
    // (0, 0) and (1, 10) give 2.5 at 0.25.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    return a.value + (b.value - a.value) * ((time - a.time) / span);
}

int AnimClip::FrameAt(float time) const {
    if (frames.empty()) return -1;
    int last = static_cast<int>(frames.size()) - 1;
    // At 12 frames a second, 0.3 s gives 3.6 and so frame 3.
    int index = static_cast<int>(std::floor(time * frameRate));
    return std::clamp(index, 0, last);
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
