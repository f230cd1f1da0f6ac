/*
 * Turns a fraction of time into an eased fraction. Evaluate answers both ends itself and hands the
 * range between them to one curve. Most families are written once as an in-curve, from which Out
 * and InOut derive the other two by reflection; bounce starts from its out-curve instead, and
 * Sine, Back and Elastic have closed forms of their own for some variants. No state is kept, so
 * equal inputs give equal results.
 */
#include "engine/tween/Ease.h"
#include "engine/core/DetMath.h"

#include <cmath>

namespace engine {

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float BackOvershoot = 1.70158f;

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

/// In-out from an in-curve: the in-curve over the first half, its mirror over the second.
template <class F> float InOut(F in, float t) {
    // With InQuad at 0.75: in(0.5) is 0.25, so the result is 1 - 0.125 = 0.875. The halves join at
    // 0.5 because in(1) is 1.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}
template <class F> float Out(F in, float t) { return 1 - in(1 - t); }

float InSine(float t) { return 1 - det::Cos(t * Pi / 2); }
float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return t * t * t * t; }
float InQuint(float t) { return t * t * t * t * t; }
// Without the test, 0 would give 2^-10, about 0.001, and the curve would start with a small step.
float InExpo(float t) { return t <= 0 ? 0 : det::Pow(2.0f, 10 * t - 10); }
float InCirc(float t) { return 1 - std::sqrt(std::fmax(0.0f, 1 - t * t)); }
// Below 0 until t is about 0.63 (1.70158 / 2.70158); the coefficients differ by 1, so it still
// ends at 1.
float InBack(float t) { return t * t * ((BackOvershoot + 1) * t - BackOvershoot); }
float InElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Period 0.3 of the time, amplitude 1.
    return -det::Pow(2.0f, 10 * t - 10) * det::Sin((t * 10 - 10.75f) * (2 * Pi / 3));
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }

float InOutBack(float t) {
    // Each half is scaled down by 2, so the overshoot is raised to about 2.6 to stay visible.
    constexpr float s = BackOvershoot * 1.525f;
    return t < 0.5f ? (det::Pow(2 * t, 2.0f) * ((s + 1) * 2 * t - s)) / 2
                    : (det::Pow(2 * t - 2, 2.0f) * ((s + 1) * (t * 2 - 2) + s) + 2) / 2;
}
float InOutElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float c = 2 * Pi / 4.5f;  // period 0.45 of the time
    return t < 0.5f ? -(det::Pow(2.0f, 20 * t - 10) * det::Sin((20 * t - 11.125f) * c)) / 2
                    : (det::Pow(2.0f, -20 * t + 10) * det::Sin((20 * t - 11.125f) * c)) / 2 + 1;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return InSine(t);
        case Ease::OutSine: return det::Sin(t * Pi / 2);
        case Ease::InOutSine: return -(det::Cos(Pi * t) - 1) / 2;
        case Ease::InQuad: return InQuad(t);
        case Ease::OutQuad: return Out(InQuad, t);
        case Ease::InOutQuad: return InOut(InQuad, t);
        case Ease::InCubic: return InCubic(t);
        case Ease::OutCubic: return Out(InCubic, t);
        case Ease::InOutCubic: return InOut(InCubic, t);
        case Ease::InQuart: return InQuart(t);
        case Ease::OutQuart: return Out(InQuart, t);
        case Ease::InOutQuart: return InOut(InQuart, t);
        case Ease::InQuint: return InQuint(t);
        case Ease::OutQuint: return Out(InQuint, t);
        case Ease::InOutQuint: return InOut(InQuint, t);
        case Ease::InExpo: return InExpo(t);
        case Ease::OutExpo: return Out(InExpo, t);
        case Ease::InOutExpo: return InOut(InExpo, t);
        case Ease::InCirc: return InCirc(t);
        case Ease::OutCirc: return Out(InCirc, t);
        case Ease::InOutCirc: return InOut(InCirc, t);
        case Ease::InBack: return InBack(t);
        case Ease::OutBack: return Out(InBack, t);
        case Ease::InOutBack: return InOutBack(t);
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return Out(InElastic, t);
        case Ease::InOutElastic: return InOutElastic(t);
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(InBounce, t);
    }
    // Reached only by a number outside the enum, which then runs as Linear.
    return t;
}

}  // namespace engine
