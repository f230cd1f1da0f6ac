#pragma once
// Maths functions for gameplay that give the same bits on every platform. The C libraries' sin, cos, pow, …
// are allowed to differ in the last place, and do (the native and the web build round some results
// differently), which is enough for a replay to drift apart. These are evaluated in double precision with
// only +, −, ×, ÷ and square roots (all exactly rounded by IEEE 754, and never fused: every compile has
// -ffp-contract=off), then rounded once to float. Accurate to within an ulp of float.
namespace engine::det {

float Sin(float radians);
float Cos(float radians);
float Tan(float radians);
/// acos of a value clamped to [-1, 1], in radians.
float Acos(float x);
float Atan2(float y, float x);
/// base^exponent for base > 0 (0 for base 0 with a positive exponent, 1 for exponent 0).
float Pow(float base, float exponent);

}  // namespace engine::det
