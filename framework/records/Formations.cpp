#include "framework/records/Formations.hpp"

#include <cmath>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/math/MathUtil.hpp"

namespace Tolver {

namespace {

// More points than any formation of the game holds; the bound keeps a tiny arc from asking for
// billions.
constexpr float kMaxPoints = 100000.0f;

}  // namespace

std::vector<engine::Vector3> Formations::GetCirclePositionsAround(engine::Vector3 center,
                                                                  float radius, int number,
                                                                  float arcFactor,
                                                                  float startOffset) {
    std::vector<engine::Vector3> points;
    const float n = static_cast<float>(number);
    const float count = n / arcFactor;
    const float first = std::floor(startOffset / arcFactor * n);
    if (!(arcFactor > 0.0f) || !std::isfinite(count) || !std::isfinite(first) ||
        std::fabs(count) > kMaxPoints || std::fabs(first) > kMaxPoints) {
        // An arc of 0 would never end the loop below.
        engine::Log::Error("Formations: no circle positions for " + std::to_string(number) +
                           " points with the arc factor " + std::to_string(arcFactor) + ".");
        return points;
    }
    const int k = static_cast<int>(first);
    for (int i = k + 1; static_cast<float>(i - 1) < count; ++i) {
        const float angle = 2.0f * engine::kPi / count * static_cast<float>(i) + engine::kPi;
        points.push_back(
            {center.x + std::cos(angle) * radius, center.y, center.z + std::sin(angle) * radius});
    }
    return points;
}

}  // namespace Tolver
