#pragma once

#include <cstdint>

namespace engine {

// How the values of two touching surfaces make the contact's value. Of two different modes,
// Maximum wins over Multiply, Multiply over Minimum, Minimum over Average.
enum class CombineMode : std::uint8_t { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

// A surface's grip and bounce, referred to by colliders (a collider without one has the
// defaults). Owned by whoever made it (content's assets, a test); colliders keep a pointer.
struct PhysicsMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    CombineMode frictionCombine = CombineMode::Average;
    CombineMode bounceCombine = CombineMode::Average;

    static float Combine(float a, CombineMode modeA, float b, CombineMode modeB);
};

}  // namespace engine
