#include "engine/math/MathUtil.hpp"

#include <climits>

namespace engine {

namespace {

// Float to int without the undefined behaviour of out-of-range conversions.
int SaturatingToInt(float integral) {
    if (std::isnan(integral)) return 0;
    if (integral >= 2147483648.0f) return INT_MAX;
    if (integral < -2147483648.0f) return INT_MIN;
    return static_cast<int>(integral);
}

}  // namespace

float Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    float r = t - std::floor(t / length) * length;
    // Rounding can land exactly on length (t a hair below a multiple); that is the start again.
    if (length > 0.0f) return r >= length || r < 0.0f ? 0.0f : r;
    return r <= length || r > 0.0f ? 0.0f : r;
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::fmax(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Cheap approximation of exp(-x), accurate enough for the spring.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float maxChange = maxSpeed * smoothTime;
    float change = Clamp(current - target, -maxChange, maxChange);
    float originalTarget = target;
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never step past the target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

float NormalizeAngle360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative remainder rounds up to 360; -0 becomes 0.
    if (r >= 360.0f || r == 0.0f) r = 0.0f;
    return r;
}

float NormalizeAngle(float degrees) {
    float r = NormalizeAngle360(degrees);
    return r > 180.0f ? r - 360.0f : r;
}

int RoundToInt(float value) {
    float rounded = std::round(value);
    // std::round sends halves away from zero; pull odd results back to the even neighbour.
    if (std::fabs(value - std::trunc(value)) == 0.5f && std::fmod(rounded, 2.0f) != 0.0f) {
        rounded -= Sign(value);
    }
    return SaturatingToInt(rounded);
}

int FloorToInt(float value) {
    return SaturatingToInt(std::floor(value));
}
int CeilToInt(float value) {
    return SaturatingToInt(std::ceil(value));
}

}  // namespace engine
