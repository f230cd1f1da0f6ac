#pragma once
// The stored state of one tween, a sequence or a sequence's callback; internal to the tween library.
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine::detail {

enum class TweenKind { Value, Shake, Punch, Sequence, Callback, Interval };

/// Values travel as up to four floats (a float, a vector or a colour).
using TweenGetter = std::function<void(float* out)>;
using TweenSetter = std::function<void(const float* value)>;

struct SequenceChild {
    uint32_t index = 0;
    uint32_t generation = 0;
    float at = 0;       ///< start time in the sequence (the child's own delay comes after it)
    uint8_t phase = 0;  ///< 0 not reached this pass, 1 running, 2 done this pass
};

struct TweenSlot {
    uint32_t generation = 0;
    bool alive = false;
    bool started = false;  ///< start values taken (after the delay)
    bool paused = false;
    bool unscaled = false;
    bool relative = false;
    bool inSequence = false;
    bool hasTarget = false;
    TweenKind kind = TweenKind::Value;
    Ref<SceneObject> target;

    float duration = 0;
    float delay = 0;
    float delayLeft = 0;
    float elapsed = 0;  ///< seconds into the current loop
    int loop = 0;       ///< loops finished so far
    int loops = 1;      ///< -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;

    int dims = 1;
    float from[4] = {};
    float to[4] = {};
    float current[4] = {};
    TweenGetter get;  ///< empty: `from` was given
    TweenSetter set;

    // Shake and punch.
    float strength[3] = {};
    int vibrato = 10;
    float randomness = 90;   ///< shake: degrees of spread around the alternating direction
    float elasticity = 1;    ///< punch: how far it swings back, 0..1
    bool fadeOut = true;
    uint32_t seed = 0;

    std::vector<SequenceChild> children;  ///< a sequence's tweens, callbacks and intervals
    float lastInsert = 0;                 ///< where Join places the next child
    float sequenceTime = 0;               ///< the sequence position reached by the last pass

    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::function<void()> callback;  ///< a sequence callback's action

    /// Duration of one run: delay plus every loop (an endless tween counts one loop).
    float FullDuration() const { return delay + duration * static_cast<float>(loops < 0 ? 1 : loops); }
};

}  // namespace engine::detail
