#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

// A seedable generator (xoshiro128**). Own instances serve code that must not disturb the
// shared stream; Random below is the shared one.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed = 0x5EED1234u) { Seed(seed); }
    void Seed(std::uint32_t seed);

    std::uint32_t NextUInt();
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform in [min, max), max excluded; min when the range is empty.
    int Range(int min, int max);
    // Uniform in the ball of radius 1 around the origin, its surface included.
    Vector3 PointInUnitBall();
    // Uniform in the disc of radius 1 around the origin, its edge included.
    Vector2 PointInUnitDisc();

    template <class T>
    const T* Element(std::span<const T> items) {
        if (items.empty()) return nullptr;
        return &items[static_cast<std::size_t>(Range(0, static_cast<int>(items.size())))];
    }
    template <class T>
    const T* Element(const std::vector<T>& items) {
        return Element(std::span<const T>(items));
    }

private:
    std::uint32_t _s[4];
};

class Random {
public:
    static void Seed(std::uint32_t seed) { Shared().Seed(seed); }
    static float Value() { return Shared().Value(); }
    static float Range(float min, float max) { return Shared().Range(min, max); }
    static int Range(int min, int max) { return Shared().Range(min, max); }
    static Vector3 PointInUnitBall() { return Shared().PointInUnitBall(); }
    static Vector2 PointInUnitDisc() { return Shared().PointInUnitDisc(); }
    template <class T>
    static const T* Element(const std::vector<T>& items) {
        return Shared().Element(items);
    }
    template <class T>
    static const T* Element(std::span<const T> items) {
        return Shared().Element(items);
    }
    static RandomGenerator& Shared();
};

}  // namespace engine
