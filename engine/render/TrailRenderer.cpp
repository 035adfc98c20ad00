/*
 * Keeps a trail as a vector of aged points, with _head marking the first live one. Step ages,
 * expires and then adds points, while the readers offset their index by _head. OnEnable registers
 * with the EffectsRunner, and OnDisable withdraws through the pointer cached there.
 */
#include "engine/render/TrailRenderer.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/EffectsRunner.hpp"

namespace engine {

namespace {
// Ages this close to the limit count as reached, so float frame steps never leave a sliver.
constexpr double kTimeTolerance = 1e-5;
}  // namespace

void TrailRenderer::Clear() {
    _points.clear();
    _head = 0;
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Error("Trail on '" + name() + "': point " + std::to_string(index) + " out of range (" +
                   std::to_string(positionCount()) + " points).");
        return Vector3::zero();
    }
    return _points[_head + static_cast<std::size_t>(index)].position;
}

float TrailRenderer::GetAge(int index) const {
    if (index < 0 || index >= positionCount()) return 0.0f;
    return static_cast<float>(_points[_head + static_cast<std::size_t>(index)].age);
}

Bounds TrailRenderer::bounds() const {
    Bounds box{transform().position(), Vector3::zero()};
    for (std::size_t i = _head; i < _points.size(); ++i) box.Encapsulate(_points[i].position);
    return box;
}

void TrailRenderer::OnEnable() {
    _runner = &Application::Current().GetSystem<EffectsRunner>();
    _runner->Add(*this);
}

void TrailRenderer::OnDisable() {
    if (_runner) _runner->Remove(*this);
    _runner = nullptr;
}

void TrailRenderer::Step() {
    const double dt = Time::deltaTime();
    for (std::size_t i = _head; i < _points.size(); ++i) _points[i].age += dt;
    // A time of 5 gives a limit of 4.99999. A negative time counts as 0, which puts the limit just
    // below zero, so every point expires.
    const double limit = std::max(time, 0.0f) - kTimeTolerance;
    while (_head < _points.size() && _points[_head].age >= limit) ++_head;
    // Erasing from the front shifts every live point, so it waits until at least half the vector
    // is dead: with 10 points, a _head of 4 waits and 5 compacts.
    if (_head > 0 && _head * 2 >= _points.size()) {
        _points.erase(_points.begin(), _points.begin() + static_cast<std::ptrdiff_t>(_head));
        _head = 0;
    }
    // Placed after the expiry, so a trail that no longer emits still fades out.
    if (!emitting || !(time > 0.0f)) return;
    const Vector3 position = transform().position();
    // The count is tested first because back() needs a point to exist.
    if (positionCount() == 0 ||
        Vector3::Distance(_points.back().position, position) >= minVertexDistance)
        _points.push_back({position, 0.0});
}

}  // namespace engine
