/*
 * Maps linear progress to eased progress through one stateless switch over the curves. The ends
 * are answered before the switch, so the formulas only have to be right strictly between 0 and 1.
 * Bounce and elastic curves share helper functions, which their in, out and in-out forms mirror,
 * scale or shift.
 */
#include "engine/math/Easing.hpp"

#include <cmath>

#include "engine/math/MathUtil.hpp"

namespace engine {

namespace {

// With this value InBack dips to about -0.1, near t = 0.42, before it rises.
constexpr float kBackOvershoot = 1.70158f;
// The in-out back curve scales the overshoot so that each half overshoots like the full curve.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.45f;

// Four parabolas of equal curvature. Since n = d * d, the first reaches 1 at t = 1 / d; each later
// arc is shifted to its own midpoint and lifted so that it meets its neighbours at 1. For the
// second, the edges lie 0.5 / d from the midpoint, giving 0.25 + 0.75 = 1. Changing one constant
// alone breaks the joins.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Decaying sine with amplitude 1; its phase shift p / 4 makes it start at zero.
float ElasticWave(float u, float period) {
    return std::sin((u - period * 0.25f) * (2.0f * kPi) / period);
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Some formulas miss the ends: InExpo would give 2^-10 at t = 0, not 0. These returns also
    // keep the square roots of the Circ curves from going negative.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            // The factor makes each half cover 0.5: 4 * 0.5^3 = 0.5, so both branches meet at the
            // middle. The quartic and quintic need 8 and 16 for the same reason.
            if (t < 0.5f) return 4.0f * t * t * t;
            float u = 1.0f - t;
            return 1.0f - 4.0f * u * u * u;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = 1.0f - t;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            float u = 1.0f - t;
            return 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = 1.0f - t;
            return 1.0f - u * u * u * u * u;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            float u = 1.0f - t;
            return 1.0f - 16.0f * u * u * u * u * u;
        }
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(kPi * t));
        case Ease::InExpo:
            return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: {
            float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc: {
            float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * (1.0f - std::sqrt(1.0f - u * u));
            // Moves the second half to -1..0, so it starts at u = -1, where the root is 0 and the
            // result 0.5, matching the first half.
            u -= 2.0f;
            return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
        }
        case Ease::InBack:
            return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
        }
        case Ease::InOutBack: {
            constexpr float s = kBackInOutOvershoot;
            float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
            u -= 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
        case Ease::InBounce:
            // An in curve is the out curve turned about the centre: progress runs backwards and
            // the result is taken from 1.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                            : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
        case Ease::InElastic: {
            float u = t - 1.0f;
            // The wave is -1 at u = 0, so the leading minus brings the curve up to 1 as t nears 1.
            return -std::exp2(10.0f * u) * ElasticWave(u, kElasticPeriod);
        }
        case Ease::OutElastic:
            return std::exp2(-10.0f * t) * ElasticWave(t, kElasticPeriod) + 1.0f;
        case Ease::InOutElastic: {
            // Centres the curve on u = 0, where the envelope peaks; there the wave is -1 and both
            // branches give 0.5.
            float u = 2.0f * t - 1.0f;
            if (u < 0.0f) return -0.5f * std::exp2(10.0f * u) * ElasticWave(u, kElasticInOutPeriod);
            return 0.5f * std::exp2(-10.0f * u) * ElasticWave(u, kElasticInOutPeriod) + 1.0f;
        }
    }
    // Not a named curve (a value cast into the enum): fall back to linear.
    return t;
}

}  // namespace engine
