/*
 * Blends one value from each of two touching surfaces into the contact's value.
 */
#include "engine/physics/PhysicsMaterial.hpp"

#include <algorithm>

namespace engine {

float PhysicsMaterial::Combine(float a, CombineMode modeA, float b, CombineMode modeB) {
    // The enum's numbers are the ranking: Minimum (1) against Multiply (2) picks Multiply, so 0.5
    // and 0.4 give 0.2.
    switch (std::max(modeA, modeB)) {
        case CombineMode::Average:
            return (a + b) * 0.5f;
        case CombineMode::Minimum:
            return std::min(a, b);
        case CombineMode::Multiply:
            return a * b;
        case CombineMode::Maximum:
            return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

}  // namespace engine
