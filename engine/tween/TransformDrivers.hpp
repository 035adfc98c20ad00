#pragma once

#include <vector>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/TweenDriver.hpp"
#include "engine/tween/TweenOptions.hpp"

namespace engine {

class Transform;

// The drivers behind Tween's transform tweens. They keep a raw transform: the runner binds every
// one of them to the transform's object and drops them before touching a destroyed one.

enum class VectorChannel { Position, LocalPosition, LocalScale };

// Moves a position or scale to an end, on all axes or on one (0 x, 1 y, 2 z) while the other
// axes keep whatever they hold at each update.
class MoveDriver final : public TweenDriver {
public:
    static constexpr int kAllAxes = -1;
    MoveDriver(Transform& transform, VectorChannel channel, Vector3 end, int axis = kAllAxes);
    void Begin(bool relative) override;
    void Apply(float eased, float increments) override;

private:
    Transform* _transform;
    VectorChannel _channel;
    int _axis;
    Vector3 _start;
    Vector3 _end;
    Vector3 _change;
};

// Adds its own progress to the position each update, so several of them on one transform add up
// (and leave room for other movement).
class AdditiveMoveDriver final : public TweenDriver {
public:
    AdditiveMoveDriver(Transform& transform, bool local, Vector3 by);
    void Begin(bool relative) override;
    void Apply(float eased, float increments) override;

private:
    Transform* _transform;
    bool _local;
    Vector3 _by;
    Vector3 _applied;
};

class RotateDriver final : public TweenDriver {
public:
    RotateDriver(Transform& transform, bool local, Vector3 endEuler, RotateMode mode);
    void Begin(bool relative) override;
    void Apply(float eased, float increments) override;

private:
    void Write(const Quaternion& rotation);

    Transform* _transform;
    bool _local;
    RotateMode _mode;
    Vector3 _startEuler;
    Vector3 _endEuler;
    Quaternion _start;
    Quaternion _end;
    SlerpPath _path;  // from _start to _end, set with them
};

enum class PunchChannel { LocalPosition, LocalScale, LocalRotation };

// A decaying oscillation around the start: `swings` full swings over the tween, the swings
// past the start scaled by `elasticity` (0..1), back exactly at the start at the end.
class PunchDriver final : public TweenDriver {
public:
    PunchDriver(Transform& transform, PunchChannel channel, Vector3 punch, int swings,
                float elasticity);
    void Begin(bool relative) override;
    void Apply(float eased, float increments) override;

private:
    Transform* _transform;
    PunchChannel _channel;
    Vector3 _punch;
    float _swings;
    float _elasticity;
    Vector3 _startVector;
    Quaternion _startRotation;
};

enum class ShakeChannel { LocalPosition, LocalRotation, LocalScale };

// Goes through random offsets drawn when it was made (first and last are zero, so it starts and
// ends at the start); rotation offsets are Euler degrees.
class ShakeDriver final : public TweenDriver {
public:
    ShakeDriver(Transform& transform, ShakeChannel channel, std::vector<Vector3> offsets);
    void Begin(bool relative) override;
    void Apply(float eased, float increments) override;

    // Offsets for a shake of `duration` seconds: about shakesPerSecond, each turning back
    // from the previous by up to `randomness` degrees, scaled per axis by strength, fading to
    // nothing when fadeOut. Draws from engine::Random.
    static std::vector<Vector3> MakeOffsets(float duration, Vector3 strength, int shakesPerSecond,
                                            float randomness, bool fadeOut);

private:
    Transform* _transform;
    ShakeChannel _channel;
    std::vector<Vector3> _offsets;
    Vector3 _startVector;
    Quaternion _startRotation;
};

// Goes to an end position in `jumps` arcs of height `power` on y.
class JumpDriver final : public TweenDriver {
public:
    JumpDriver(Transform& transform, Vector3 end, float power, int jumps);
    void Begin(bool relative) override;
    void Apply(float eased, float increments) override;

private:
    Transform* _transform;
    Vector3 _start;
    Vector3 _end;
    float _power;
    int _jumps;
};

// Follows a polyline from the position at the start through the waypoints at constant speed.
class PathDriver final : public TweenDriver {
public:
    static constexpr int kSubdivisions = 10;
    PathDriver(Transform& transform, std::vector<Vector3> waypoints, PathOptions options);
    void Begin(bool relative) override;
    void Apply(float eased, float increments) override;

    // The sampled polyline (filled when the tween starts).
    const std::vector<Vector3>& points() const { return _points; }

private:
    Vector3 PointAt(float progress) const;

    Transform* _transform;
    std::vector<Vector3> _waypoints;
    PathOptions _options;
    // Reserved when made, filled at the start, so starting does not allocate.
    std::vector<Vector3> _points;
    std::vector<float> _lengths;  // distance along the polyline at each point
};

}  // namespace engine
