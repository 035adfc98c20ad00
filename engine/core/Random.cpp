#include "engine/core/Random.hpp"

namespace engine {

namespace {

std::uint32_t SplitMix(std::uint32_t& state) {
    std::uint32_t z = (state += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

void RandomGenerator::Seed(std::uint32_t seed) {
    std::uint32_t state = seed;
    for (auto& word : _s) word = SplitMix(state);
}

std::uint32_t RandomGenerator::NextUInt() {
    const std::uint32_t result = Rotl(_s[1] * 5, 7) * 9;
    const std::uint32_t t = _s[1] << 9;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 11);
    return result;
}

float RandomGenerator::Value() {
    // 24 bits map exactly onto floats; dividing by 2^24 - 1 includes both 0 and 1.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f);
}

float RandomGenerator::Range(float min, float max) {
    return min + (max - min) * Value();
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's multiply-shift with rejection: unbiased for any span.
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
    std::uint32_t low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = static_cast<std::uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(min + static_cast<std::int64_t>(product >> 32));
}

Vector3 RandomGenerator::PointInUnitBall() {
    // Rejection from the enclosing cube: exactly uniform, and cheaper than the exact
    // direction-and-radius method (a cube root and trigonometry per point), as the ball fills
    // pi/6 of the cube (1.9 tries on average). The bound only stops a generator stuck on one
    // value; a working one passes 64 failed tries about once in 10^20 points.
    for (int attempt = 0; attempt < 64; ++attempt) {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
    return Vector3::zero();
}

Vector2 RandomGenerator::PointInUnitDisc() {
    // Rejection from the enclosing square, as for the ball (the disc fills pi/4 of it).
    for (int attempt = 0; attempt < 64; ++attempt) {
        const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
    return Vector2{0.0f, 0.0f};
}

RandomGenerator& Random::Shared() {
    static RandomGenerator shared;
    return shared;
}

}  // namespace engine
