#pragma once

#include <vector>

#include "engine/math/Vector3.hpp"

namespace Tolver {

class Formations {
public:
    Formations() = delete;

    // Points on a horizontal circle around center, one per step of a turn cut into
    // number / arcFactor steps (arcFactor above 0), skipping the first
    // floor(startOffset / arcFactor * number). With arcFactor 1 and startOffset 0: number
    // points around the whole circle, the first one step past the angle pi.
    static std::vector<engine::Vector3> GetCirclePositionsAround(engine::Vector3 center,
                                                                 float radius, int number,
                                                                 float arcFactor,
                                                                 float startOffset);
};

}  // namespace Tolver
