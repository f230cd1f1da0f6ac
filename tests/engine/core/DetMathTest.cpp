/*
 * Checks the engine::det functions against the standard library's long double results over wide
 * sweeps of input, then pins the special values that must come out exact. Both sides of a
 * comparison get the same float input, so only the function's own error is measured.
 */
#include "engine/core/DetMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Within one float ulp of the exact value (computed in long double).
void ExpectWithinUlp(float got, long double exact, const char* what, float x) {
    float nearest = static_cast<float>(exact);
    // The gap from the nearest float to the next one up, about 1.19e-7 at 1.0. It shrinks with the
    // value, so results near zero are held to a much finer limit.
    float ulp = std::nextafter(std::fabs(nearest), INFINITY) - std::fabs(nearest);
    EXPECT_LE(std::fabs(static_cast<long double>(got) - exact), static_cast<long double>(ulp))
        << what << "(" << x << ") = " << got << ", exact " << static_cast<double>(exact);
}

TEST(DetMath, WithinAnUlpAcrossTheRangesGameplayUses) {
    // Degrees, two full turns each way. The uneven step reaches many angles besides the round
    // ones.
    for (float x = -720.0f; x <= 720.0f; x += 0.37f) {
        float r = x * 3.14159265f / 180;
        ExpectWithinUlp(engine::det::Sin(r), std::sin(static_cast<long double>(r)), "Sin", r);
        ExpectWithinUlp(engine::det::Cos(r), std::cos(static_cast<long double>(r)), "Cos", r);
        // Near its poles the tangent passes about 1000 in size and is left out of the sweep.
        if (std::fabs(std::cos(static_cast<long double>(r))) > 1e-3L)
            ExpectWithinUlp(engine::det::Tan(r), std::tan(static_cast<long double>(r)), "Tan", r);
    }
    for (float c = -1; c <= 1; c += 0.0013f)
        ExpectWithinUlp(engine::det::Acos(c), std::acos(static_cast<long double>(c)), "Acos", c);
    for (float a = -20; a <= 20; a += 0.7f)
        for (float b = -20; b <= 20; b += 0.9f)
            ExpectWithinUlp(engine::det::Atan2(a, b), std::atan2(static_cast<long double>(a), static_cast<long double>(b)),
                            "Atan2", a);
    // The powers of two run from 1/1024 to about 1024. In the next check the base is widened from
    // 0.37f, because 0.37L would be a slightly different number.
    for (float e = -10; e <= 10; e += 0.013f) {
        ExpectWithinUlp(engine::det::Pow(2, e), std::pow(2.0L, static_cast<long double>(e)), "Pow(2, e)", e);
        ExpectWithinUlp(engine::det::Pow(0.37f, e), std::pow(static_cast<long double>(0.37f), static_cast<long double>(e)), "Pow(0.37, e)", e);
    }
}

TEST(DetMath, ExactWhereTheGameReliesOnIt) {
    EXPECT_EQ(engine::det::Sin(0), 0);
    EXPECT_EQ(engine::det::Cos(0), 1);
    EXPECT_EQ(engine::det::Acos(1), 0) << "flat ground has a slope of exactly 0";
    // The next float above 1. Without the clamp the arc cosine would be NaN.
    EXPECT_EQ(engine::det::Acos(1.0000001f), 0) << "clamped";
    EXPECT_EQ(engine::det::Pow(2, 2), 4);
    // A negative base works for whole exponents, with the sign following odd or even; the
    // fractional exponent below gives NaN.
    EXPECT_EQ(engine::det::Pow(-3, 2), 9);
    EXPECT_EQ(engine::det::Pow(-2, 3), -8);
    EXPECT_EQ(engine::det::Pow(5, 0), 1);
    EXPECT_EQ(engine::det::Pow(0, 2), 0);
    EXPECT_TRUE(std::isnan(engine::det::Pow(-2, 0.5f)));
    EXPECT_EQ(engine::det::Atan2(0, 0), 0);
    EXPECT_TRUE(std::isnan(engine::det::Sin(INFINITY)));
}

}  // namespace
