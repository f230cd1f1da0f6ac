#include "engine/core/DetMath.h"

#include <cmath>
#include <limits>

namespace engine::det {
namespace {

constexpr double Pi = 3.14159265358979311600e+00;
constexpr double HalfPi = 1.57079632679489655800e+00;
// π/2 in two parts: the first has few enough bits that k × it is exact for any k a game angle needs.
constexpr double HalfPiHigh = 1.57079632673412561417e+00;
constexpr double HalfPiLow = 6.07710050650619224932e-11;
constexpr double Ln2High = 6.93147180369123816490e-01;
constexpr double Ln2Low = 1.90821492927058770002e-10;

// Taylor series in Horner form: terms to well below double precision on the reduced ranges.
double SinKernel(double r) {  // |r| ≤ π/4
    double r2 = r * r, p = 0;
    for (int n = 17; n >= 3; n -= 2) p = (p + 1) * r2 / -(double(n) * double(n - 1));
    return r + r * p;
}
double CosKernel(double r) {  // |r| ≤ π/4
    double r2 = r * r, p = 0;
    for (int n = 18; n >= 2; n -= 2) p = (p + 1) * r2 / -(double(n) * double(n - 1));
    return 1 + p;
}

// Quadrant and remainder of x / (π/2).
long long Reduce(double x, double& r) {
    double k = std::nearbyint(x / HalfPi);
    r = (x - k * HalfPiHigh) - k * HalfPiLow;
    return static_cast<long long>(k);
}

double SinD(double x) {
    double r;
    switch (Reduce(x, r) & 3) {
        case 0: return SinKernel(r);
        case 1: return CosKernel(r);
        case 2: return -SinKernel(r);
        default: return -CosKernel(r);
    }
}
double CosD(double x) {
    double r;
    switch (Reduce(x, r) & 3) {
        case 0: return CosKernel(r);
        case 1: return -SinKernel(r);
        case 2: return -CosKernel(r);
        default: return SinKernel(r);
    }
}

double AtanD(double x) {
    double a = std::fabs(x);
    bool inverted = a > 1;
    if (inverted) a = 1 / a;
    // Halving the angle twice, atan(a) = 2 atan(a / (1 + √(1 + a²))), leaves |a| ≤ tan(π/16).
    a = a / (1 + std::sqrt(1 + a * a));
    a = a / (1 + std::sqrt(1 + a * a));
    double a2 = a * a, s = 0;
    for (int n = 25; n >= 3; n -= 2) s = (s + 1.0 / n) * -a2;  // s = −a²/3 + a⁴/5 − …
    double r = 4 * (a + a * s);
    if (inverted) r = HalfPi - r;
    return x < 0 ? -r : r;
}

double Atan2D(double y, double x) {
    if (x > 0) return AtanD(y / x);
    if (x < 0) return y >= 0 ? AtanD(y / x) + Pi : AtanD(y / x) - Pi;
    if (y > 0) return HalfPi;
    if (y < 0) return -HalfPi;
    return 0;
}

double ExpD(double x) {
    if (x > 709) return std::numeric_limits<double>::infinity();
    if (x < -745) return 0;
    double k = std::nearbyint(x / (Ln2High + Ln2Low));
    double r = (x - k * Ln2High) - k * Ln2Low;  // |r| ≤ ln 2 / 2
    double p = 1;
    for (int n = 20; n >= 1; --n) p = 1 + p * r / n;
    return std::ldexp(p, static_cast<int>(k));
}

double LogD(double x) {  // x > 0, finite
    int e = 0;
    double m = std::frexp(x, &e);
    if (m < 0.70710678118654752440) {
        m *= 2;
        --e;
    }
    double s = (m - 1) / (m + 1), s2 = s * s, t = 0;  // |s| ≤ 0.172
    for (int n = 21; n >= 3; n -= 2) t = (t + 1.0 / n) * s2;
    return e * Ln2High + (e * Ln2Low + 2 * (s + s * t));
}

}  // namespace

float Sin(float radians) { return std::isfinite(radians) ? float(SinD(radians)) : std::numeric_limits<float>::quiet_NaN(); }
float Cos(float radians) { return std::isfinite(radians) ? float(CosD(radians)) : std::numeric_limits<float>::quiet_NaN(); }
float Tan(float radians) {
    if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
    return float(SinD(radians) / CosD(radians));
}

float Acos(float x) {
    if (std::isnan(x)) return x;
    double c = x > 1 ? 1.0 : (x < -1 ? -1.0 : double(x));
    return float(Atan2D(std::sqrt((1 - c) * (1 + c)), c));
}

float Atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<float>::quiet_NaN();
    if (std::isinf(x) || std::isinf(y)) return std::atan2(y, x);  // exact multiples of π/4 there
    return float(Atan2D(y, x));
}

float Pow(float base, float exponent) {
    if (exponent == 0) return 1;
    if (std::isnan(base) || std::isnan(exponent)) return std::numeric_limits<float>::quiet_NaN();
    if (base == 0) return exponent > 0 ? 0.0f : std::numeric_limits<float>::infinity();
    double sign = 1;
    if (base < 0) {
        // Only whole exponents have a real result; an odd one keeps the sign.
        if (std::nearbyint(exponent) != exponent) return std::numeric_limits<float>::quiet_NaN();
        if (std::fmod(std::fabs(exponent), 2.0f) == 1) sign = -1;
    }
    double magnitude = std::fabs(double(base));
    if (std::isinf(magnitude) || std::isinf(exponent)) return float(sign * std::pow(magnitude, double(exponent)));
    return float(sign * ExpD(double(exponent) * LogD(magnitude)));
}

}  // namespace engine::det
