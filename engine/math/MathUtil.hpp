#pragma once

#include <cfloat>
#include <cmath>
#include <limits>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Lengths below this count as zero (normalising, projecting).
inline constexpr float kEpsilon = 1e-5f;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

constexpr float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

constexpr int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

// Where value lies between a and b, clamped to 0..1; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

// 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

constexpr float MoveTowards(float current, float target, float maxDelta) {
    float diff = target - current;
    if ((diff < 0.0f ? -diff : diff) <= maxDelta) return target;
    return current + Sign(diff) * maxDelta;
}

// Cubic ease between from and to (t clamped to 0..1).
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

// True when a and b differ by less than a relative 1e-6 or a few float epsilons near zero.
inline bool Approximately(float a, float b) {
    float scale = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(1e-6f * scale, FLT_EPSILON * 8.0f);
}

inline float Atan2Deg(float y, float x) {
    return std::atan2(y, x) * kRad2Deg;
}

// t wrapped into [0, length) (into (length, 0] for a negative length); 0 when length is 0.
float Repeat(float t, float length);
// t bouncing between 0 and length.
float PingPong(float t, float length);
// Shortest signed difference from current to target, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);
// Critically damped spring towards target; velocity carries the state between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);

// SmoothDamp for an angle in degrees: heads the shorter way across the 360° wrap; the result
// lies near `current`'s turn, not wrapped.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed = kInfinity);

// Degrees into (-180, 180].
float NormalizeAngle(float degrees);
// Degrees into [0, 360).
float NormalizeAngle360(float degrees);

// Halves round to the even neighbour. Out-of-range values saturate, NaN gives 0.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);

}  // namespace engine
