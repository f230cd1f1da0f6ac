#pragma once
// The ease curves of the wheel's value tweens, by the names its content uses. The order matches
// engine::Ease value for value, so a curve converts by number.
#include "engine/tween/Ease.h"

#include <array>

namespace game {

enum class EaseAnim {
    EaseLinear,
    EaseInSine, EaseOutSine, EaseInOutSine,
    EaseInQuad, EaseOutQuad, EaseInOutQuad,
    EaseInCubic, EaseOutCubic, EaseInOutCubic,
    EaseInQuart, EaseOutQuart, EaseInOutQuart,
    EaseInQuint, EaseOutQuint, EaseInOutQuint,
    EaseInExpo, EaseOutExpo, EaseInOutExpo,
    EaseInCirc, EaseOutCirc, EaseInOutCirc,
    EaseInBack, EaseOutBack, EaseInOutBack,
    EaseInElastic, EaseOutElastic, EaseInOutElastic,
    EaseInBounce, EaseOutBounce, EaseInOutBounce,
};

inline engine::Ease ToEase(EaseAnim ease) { return static_cast<engine::Ease>(static_cast<int>(ease)); }

}  // namespace game

namespace engine {
template <class E> struct EnumNames;
template <> struct EnumNames<game::EaseAnim> {
    static constexpr std::array<const char*, 31> names{
        "EaseLinear",     "EaseInSine",     "EaseOutSine",      "EaseInOutSine",  "EaseInQuad",
        "EaseOutQuad",    "EaseInOutQuad",  "EaseInCubic",      "EaseOutCubic",   "EaseInOutCubic",
        "EaseInQuart",    "EaseOutQuart",   "EaseInOutQuart",   "EaseInQuint",    "EaseOutQuint",
        "EaseInOutQuint", "EaseInExpo",     "EaseOutExpo",      "EaseInOutExpo",  "EaseInCirc",
        "EaseOutCirc",    "EaseInOutCirc",  "EaseInBack",       "EaseOutBack",    "EaseInOutBack",
        "EaseInElastic",  "EaseOutElastic", "EaseInOutElastic", "EaseInBounce",   "EaseOutBounce",
        "EaseInOutBounce"};
};
}  // namespace engine
