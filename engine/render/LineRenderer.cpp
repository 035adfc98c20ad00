/*
 * Stores a line's points as they were given and derives world positions, widths and bounds on
 * demand. Indexed reads and writes pass through CheckIndex, which logs a bad index instead of
 * failing.
 */
#include "engine/render/LineRenderer.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/MathUtil.hpp"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        Log::Error("Line on '" + name() + "': a point count cannot be negative (" +
                   std::to_string(count) + ").");
        return;
    }
    // Shrinking drops points from the end; growing keeps the existing ones.
    _positions.resize(static_cast<std::size_t>(count), Vector3::zero());
}

bool LineRenderer::CheckIndex(int index) const {
    if (index >= 0 && index < positionCount()) return true;
    Log::Error("Line on '" + name() + "': point " + std::to_string(index) + " out of range (" +
               std::to_string(positionCount()) + " points).");
    return false;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return CheckIndex(index) ? _positions[static_cast<std::size_t>(index)] : Vector3::zero();
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (CheckIndex(index)) _positions[static_cast<std::size_t>(index)] = position;
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    _positions.assign(positions.begin(), positions.end());
}

Vector3 LineRenderer::WorldPosition(int index) const {
    const Vector3 p = GetPosition(index);
    return useWorldSpace ? p : transform().TransformPoint(p);
}

void LineRenderer::SetEndColors(Color start, Color end) {
    _gradient.SetEnds(start, end);
}

float LineRenderer::WidthAt(float t) const {
    // With widths 1 and 3 and a multiplier of 2, t = 0.5 gives 4.
    return Lerp(startWidth, endWidth, t) * widthMultiplier;
}

Bounds LineRenderer::bounds() const {
    // Without points the box has no size and sits at the object's position.
    if (_positions.empty()) return {transform().position(), Vector3::zero()};
    // Starts at the first point rather than the origin, which would otherwise stretch the box.
    Bounds box{WorldPosition(0), Vector3::zero()};
    for (int i = 1; i < positionCount(); ++i) box.Encapsulate(WorldPosition(i));
    return box;
}

}  // namespace engine
