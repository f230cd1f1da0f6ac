#pragma once
// The standard easing curves. The order of Ease is fixed (Linear = 0, then In, Out and InOut of each
// family), so content and game enums may store them as numbers.
#include <array>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

constexpr int EaseCount = static_cast<int>(Ease::InOutBounce) + 1;

/// The eased fraction for a fraction `t` of the time (0..1). Every curve gives 0 at 0 and 1 at 1;
/// Back and Elastic overshoot in between.
float Evaluate(Ease ease, float t);

/// Names in value order, for content and messages.
inline constexpr std::array<const char*, EaseCount> EaseNames{
    "Linear",    "InSine",     "OutSine",      "InOutSine",  "InQuad",    "OutQuad",     "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",    "OutQuart",  "InOutQuart",  "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo", "InCirc",      "OutCirc",
    "InOutCirc", "InBack",     "OutBack",      "InOutBack",  "InElastic", "OutElastic",  "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce"};

}  // namespace engine
