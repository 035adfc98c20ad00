/*
 * Turns a world's path corners into evenly spaced points. The member function gathers the world
 * positions of the corners that still exist, and the static one does the arithmetic on plain
 * points, so it needs no scene.
 */
#include "meta/map/WorldProgressView.hpp"

#include <algorithm>

#include "engine/di/Resolver.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "meta/map/WorldLevelHolderView.hpp"

void WorldProgressView::Inject(engine::Resolver& resolver) {
    _gameLoader = resolver.Resolve<GameLoader>();
}

std::vector<engine::Vector3> WorldProgressView::GetPathPoints(int count) const {
    std::vector<engine::Vector3> points;
    for (const engine::Ref<engine::Transform>& corner : pathTransforms)
        if (const engine::Transform* transform = corner.Get())
            points.push_back(transform->position());
    return GetEvenlySpacedPoints(points, count);
}

std::vector<engine::Vector3> WorldProgressView::GetEvenlySpacedPoints(
    const std::vector<engine::Vector3>& points, int count) {
    std::vector<engine::Vector3> result;
    // This also keeps the division by count - 1 below away from zero.
    if (count < 2 || points.size() < 2) return result;
    std::vector<float> lengths(points.size(), 0.0f);
    for (std::size_t k = 1; k < points.size(); ++k)
        lengths[k] = lengths[k - 1] + engine::Vector3::Distance(points[k - 1], points[k]);
    const float step = lengths.back() / static_cast<float>(count - 1);
    result.reserve(static_cast<std::size_t>(count));
    result.push_back(points.front());
    // j marks the end of the segment being walked. Targets only grow, so it never moves back. With
    // lengths 0, 4, 10 and count 6, the step is 2; target 6 lands in the second segment at t = (6
    // - 4) / 6, a third of the way.
    std::size_t j = 1;
    for (int i = 1; i <= count - 2; ++i) {
        const float target = step * static_cast<float>(i);
        while (j < points.size() - 1 && lengths[j] < target) ++j;
        const float span = lengths[j] - lengths[j - 1];
        // A segment of no length (two corners in one place) adds its start.
        const float t =
            span > 0.0f ? std::clamp((target - lengths[j - 1]) / span, 0.0f, 1.0f) : 0.0f;
        result.push_back(engine::Vector3::Lerp(points[j - 1], points[j], t));
    }
    result.push_back(points.back());
    return result;
}
