/*
 * Sends a unit over an arc in a fixed time while it turns. The end point is read once, Midpoint
 * supplies the bend, and the path and the rotation run as two tweens of equal duration, so they
 * finish together. Completion hangs on the path, and the unit is left alive.
 */
#include "kit/flights/MoveStaticCurve.hpp"

#include <utility>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/tween/Tween.hpp"

engine::Vector3 MoveStaticCurve::Midpoint(engine::Vector3 source, engine::Vector3 target) const {
    const float dx = engine::Random::Range(-xMoveRange.x, xMoveRange.y);
    const float dy = engine::Random::Range(yMoveRange.x, yMoveRange.y);
    // The shift is along the world's x and y only. With both ends at height 0 and the default
    // yMoveRange, the midpoint is 1.8 to 2.0 high.
    return (source + target) * 0.5f + engine::Vector3{dx, dy, 0.0f};
}

void MoveStaticCurve::DoAnimation(engine::Vector3 source, engine::Transform& target,
                                  engine::SceneObject& unit, std::function<void()> onComplete) {
    engine::Transform& t = unit.transform();
    // The position must be set before the path starts, since the path holds only the midpoint and
    // the end.
    t.SetPosition(source);
    const engine::Vector3 end = target.position();
    // The path starts where the unit stands: at source.
    std::vector<engine::Vector3> path{Midpoint(source, end), end};
    const engine::Vector3 euler{engine::Random::Range(-180.0f, 180.0f),
                                engine::Random::Range(-180.0f, 180.0f),
                                engine::Random::Range(-180.0f, 180.0f)};
    t.SetEulerAngles(euler);
    engine::Tween::LocalRotate(t, euler + engine::Vector3{90.0f, 90.0f, 90.0f}, duration);
    engine::Tween::Path(t, std::move(path), duration).OnComplete([done = std::move(onComplete)] {
        if (done) done();
    });
}
