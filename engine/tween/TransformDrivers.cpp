/*
 * Turns a tween's progress into positions, rotations and scales written to one transform. Most
 * drivers capture the transform's state in Begin and recompute the value from that capture in
 * Apply, so Begin has to run first; the additive move only tracks how much it has added. Apply
 * gets eased, the progress within a pass, and increments, a number of whole start-to-end changes
 * added on top, which punches and shakes ignore. Relative ends are folded into the stored fields,
 * so a second relative Begin would add the start again.
 */
#include "engine/tween/TransformDrivers.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

namespace {

// Maps 0 to x, 1 to y and every other number to z, kAllAxes (-1) included, so callers compare with
// kAllAxes before asking for an axis. They assign through the returned reference.
float& AxisOf(Vector3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

Vector3 Read(const Transform& t, VectorChannel channel) {
    switch (channel) {
        case VectorChannel::Position:
            return t.position();
        case VectorChannel::LocalPosition:
            return t.localPosition();
        case VectorChannel::LocalScale:
            return t.localScale();
    }
    // Reached only by a channel value outside the enumerators.
    return {};
}

void Write(Transform& t, VectorChannel channel, const Vector3& value) {
    switch (channel) {
        case VectorChannel::Position:
            t.SetPosition(value);
            return;
        case VectorChannel::LocalPosition:
            t.SetLocalPosition(value);
            return;
        case VectorChannel::LocalScale:
            t.SetLocalScale(value);
            return;
    }
}

// start + change * progress, with the ends exact.
Vector3 Blend(const Vector3& start, const Vector3& end, float eased, float increments) {
    // The stored ends are returned untouched because start + (end - start) can round slightly off
    // end. In between, increments adds whole changes: from 0 to 10 with eased 0.5 and increments 2
    // the result is 10 * 2.5 = 25.
    if (increments == 0.0f && eased == 0.0f) return start;
    if (increments == 0.0f && eased == 1.0f) return end;
    return start + (end - start) * (eased + increments);
}

// The rotation q applied `power` times (power may be fractional or large).
Quaternion Power(Quaternion q, float power) {
    q = q.Normalized();
    // q and -q are the same rotation; a w of 0 or more picks the form that turns at most 180
    // degrees. A 270 degree turn about y is thus scaled as 90 degrees about -y.
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    const float sinHalf = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    // Next to no rotation leaves no usable axis, and the division below would blow up.
    if (sinHalf < 1e-7f) return Quaternion::Identity();
    // The vector part's length is the sine of half the angle and w its cosine. With both at 0.7071
    // this gives 90 degrees, and a power of 3 makes it 270.
    const float degrees = 2.0f * std::atan2(sinHalf, q.w) * kRad2Deg;
    return Quaternion::AngleAxis(degrees * power, Vector3{q.x, q.y, q.z} / sinHalf);
}

// The curve runs from p1 (u = 0) to p2 (u = 1); p0 and p3 only shape how it leaves and arrives.
// Evenly spaced values 0, 1, 2, 3 give 1.5 at u = 0.5.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                   float u) {
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

}  // namespace

// --- MoveDriver ---

MoveDriver::MoveDriver(Transform& transform, VectorChannel channel, Vector3 end, int axis)
    : _transform(&transform), _channel(channel), _axis(axis), _end(end) {}

// Fixes both ends of the move. Starting at (1, 2, 3), a y move to 5 gets the end (1, 5, 3); as a
// relative move it gets (1, 7, 3).
void MoveDriver::Begin(bool relative) {
    _start = Read(*_transform, _channel);
    if (relative) {
        if (_axis == kAllAxes)
            _end = _start + _end;
        else
            AxisOf(_end, _axis) += AxisOf(_start, _axis);
    }
    if (_axis != kAllAxes) {
        // Only the moving axis matters; the rest is read live.
        const float end = AxisOf(_end, _axis);
        // The other components of _end are fillers from the caller, so they are replaced by the
        // start's.
        _end = _start;
        AxisOf(_end, _axis) = end;
    }
    _change = _end - _start;
}

void MoveDriver::Apply(float eased, float increments) {
    Vector3 value = Blend(_start, _end, eased, increments);
    if (_axis != kAllAxes) {
        // Reading again at each update lets a tween on x and another on y share a transform;
        // writing the whole blended vector would undo the other one's movement.
        Vector3 current = Read(*_transform, _channel);
        AxisOf(current, _axis) = AxisOf(value, _axis);
        value = current;
    }
    Write(*_transform, _channel, value);
}

// --- AdditiveMoveDriver ---

AdditiveMoveDriver::AdditiveMoveDriver(Transform& transform, bool local, Vector3 by)
    : _transform(&transform), _local(local), _by(by) {}

// Captures no start: only the running total is cleared, because Apply adds to whatever the
// transform holds by then.
void AdditiveMoveDriver::Begin(bool relative) {
    (void)relative;  // additive moves are relative by nature
    _applied = Vector3::zero();
}

void AdditiveMoveDriver::Apply(float eased, float increments) {
    const Vector3 target = Blend(Vector3::zero(), _by, eased, increments);
    // Only the difference from what was already added is written. For a move by 10, eased 0.2 adds
    // 2 and a following 0.5 adds 3 more; if progress runs backwards the difference turns negative
    // and takes movement back.
    const Vector3 delta = target - _applied;
    _applied = target;
    const VectorChannel channel = _local ? VectorChannel::LocalPosition : VectorChannel::Position;
    Write(*_transform, channel, Read(*_transform, channel) + delta);
}

// --- RotateDriver ---

RotateDriver::RotateDriver(Transform& transform, bool local, Vector3 endEuler, RotateMode mode)
    : _transform(&transform), _local(local), _mode(mode), _endEuler(endEuler) {}

void RotateDriver::Begin(bool relative) {
    _start = _local ? _transform->localRotation() : _transform->rotation();
    _startEuler = _start.EulerAngles();
    // Angles are added per Euler component, not by combining rotations.
    if (relative) _endEuler = _startEuler + _endEuler;
    _end = Quaternion::Euler(_endEuler);
    // Has to follow both _start and _end, since the path is built from them.
    _path = SlerpPath(_start, _end);
}

void RotateDriver::Write(const Quaternion& rotation) {
    if (_local)
        _transform->SetLocalRotation(rotation);
    else
        _transform->SetRotation(rotation);
}

void RotateDriver::Apply(float eased, float increments) {
    if (increments == 0.0f && eased == 0.0f) return Write(_start);
    if (_mode == RotateMode::EulerAngles) {
        if (increments == 0.0f && eased == 1.0f) return Write(_end);
        // Blending the angles themselves keeps full turns: from 0 to 360 about y, halfway is 180,
        // although the start and end quaternions describe the same orientation.
        return Write(Quaternion::Euler(Blend(_startEuler, _endEuler, eased, increments)));
    }
    if (increments == 0.0f && eased == 1.0f) return Write(_end);
    Quaternion rotation = _path.At(eased);
    // _end * Inverse(_start) is the whole turn of one pass. Raised to increments and put in front,
    // it carries the path onward: with a 90 degree turn and increments 2, the path's rotation is
    // advanced by 180 degrees.
    if (increments != 0.0f)
        rotation = Power(_end * Quaternion::Inverse(_start), increments) * rotation;
    Write(rotation.Normalized());
}

// --- PunchDriver ---

PunchDriver::PunchDriver(Transform& transform, PunchChannel channel, Vector3 punch, int swings,
                         float elasticity)
    : _transform(&transform),
      _channel(channel),
      _punch(punch),
      _swings(static_cast<float>(std::max(swings, 1))),
      _elasticity(Clamp01(elasticity)) {}

// Both captures are taken whatever the channel; Apply uses the one its channel needs.
void PunchDriver::Begin(bool relative) {
    (void)relative;  // a punch always swings around where it starts
    _startVector = _channel == PunchChannel::LocalScale ? _transform->localScale()
                                                        : _transform->localPosition();
    _startRotation = _transform->localRotation();
}

void PunchDriver::Apply(float eased, float increments) {
    (void)increments;
    Vector3 offset = Vector3::zero();
    if (eased != 0.0f && eased != 1.0f) {
        // One sine period per swing, shrunk linearly by 1 - eased. With one swing and elasticity
        // 0.5, eased 0.25 gives 0.75 of the punch and eased 0.75 gives -1 * 0.5 * 0.25 = -0.125 of
        // it.
        float swing = std::sin(2.0f * kPi * _swings * eased);
        if (swing < 0.0f) swing *= _elasticity;
        offset = _punch * (swing * (1.0f - eased));
    }
    // With no offset the captured start is written back as it was, so no rounding from the sum or
    // the quaternion product remains.
    const bool resting = offset == Vector3::zero();
    switch (_channel) {
        case PunchChannel::LocalPosition:
            _transform->SetLocalPosition(resting ? _startVector : _startVector + offset);
            return;
        case PunchChannel::LocalScale:
            _transform->SetLocalScale(resting ? _startVector : _startVector + offset);
            return;
        case PunchChannel::LocalRotation:
            // Multiplying on the right turns about the object's own axes as they stood at the
            // start.
            _transform->SetLocalRotation(resting ? _startRotation
                                                 : _startRotation * Quaternion::Euler(offset));
            return;
    }
}

// --- ShakeDriver ---

ShakeDriver::ShakeDriver(Transform& transform, ShakeChannel channel, std::vector<Vector3> offsets)
    : _transform(&transform), _channel(channel), _offsets(std::move(offsets)) {}

// Builds count + 2 entries, the shakes between two zeros. Half a second at 10 a second gives 5
// shakes and 7 entries, hence 6 segments for Apply to cross. Even a very short shake gets one.
std::vector<Vector3> ShakeDriver::MakeOffsets(float duration, Vector3 strength, int shakesPerSecond,
                                              float randomness, bool fadeOut) {
    const int count =
        std::max(1, RoundToInt(static_cast<float>(std::max(shakesPerSecond, 1)) * duration));
    randomness = Clamp(randomness, 0.0f, 180.0f);
    const bool active[3] = {strength.x != 0.0f, strength.y != 0.0f, strength.z != 0.0f};
    // Directions stay within the axes that shake (a flat shake stays flat).
    const auto randomDirection = [&active]() {
        Vector3 v;
        for (int axis = 0; axis < 3; ++axis)
            if (active[axis]) AxisOf(v, axis) = Random::Range(-1.0f, 1.0f);
        // A draw this close to zero has no dependable direction, so the first shaking axis stands
        // in for it.
        if (v.SqrMagnitude() < 1e-6f) {
            v = Vector3::zero();
            for (int axis = 0; axis < 3; ++axis) {
                if (active[axis]) {
                    AxisOf(v, axis) = 1.0f;
                    break;
                }
            }
        }
        return v.Normalized();
    };
    std::vector<Vector3> offsets;
    offsets.reserve(static_cast<std::size_t>(count) + 2);
    offsets.push_back(Vector3::zero());
    Vector3 direction = randomDirection();
    for (int i = 1; i <= count; ++i) {
        if (i > 1) {
            // Swing back the other way, turned by up to `randomness` degrees.
            Vector3 back = -direction;
            // The angle is drawn before the direction. Changing the order or number of draws
            // changes what a given seed produces.
            const float angle = Random::Range(-randomness, randomness);
            // The cross product is perpendicular to back, so the turn covers the full angle. In a
            // shake on x and y it points along z, which keeps the result in the plane. With a
            // single shaking axis it vanishes, and the direction just flips sign each time.
            const Vector3 axis = Vector3::Cross(back, randomDirection());
            if (axis.SqrMagnitude() > 1e-6f) back = Quaternion::AngleAxis(angle, axis) * back;
            direction = back.Normalized();
        }
        // With 5 shakes the factors run 5/6, 4/6 and so on down to 1/6, leading evenly into the
        // closing zero.
        const float fade =
            fadeOut ? static_cast<float>(count + 1 - i) / static_cast<float>(count + 1) : 1.0f;
        offsets.push_back(Vector3::Scale(strength, direction) * fade);
    }
    offsets.push_back(Vector3::zero());
    return offsets;
}

void ShakeDriver::Begin(bool relative) {
    (void)relative;
    _startVector = _channel == ShakeChannel::LocalScale ? _transform->localScale()
                                                        : _transform->localPosition();
    _startRotation = _transform->localRotation();
}

void ShakeDriver::Apply(float eased, float increments) {
    (void)increments;
    Vector3 offset = Vector3::zero();
    const int segments = static_cast<int>(_offsets.size()) - 1;
    // Progress at or beyond either end means no offset, as does an empty list, for which segments
    // is -1.
    if (segments > 0 && eased > 0.0f && eased < 1.0f) {
        const float at = eased * static_cast<float>(segments);
        // The whole part of at picks the segment and the rest blends across it: with 7 offsets,
        // eased 0.25 gives 1.5, halfway between entries 1 and 2. The limit covers a product that
        // rounds up to segments, which would read past the last entry.
        const int index = std::min(static_cast<int>(at), segments - 1);
        offset = Vector3::LerpUnclamped(_offsets[static_cast<std::size_t>(index)],
                                        _offsets[static_cast<std::size_t>(index) + 1],
                                        at - static_cast<float>(index));
    }
    const bool resting = offset == Vector3::zero();
    switch (_channel) {
        case ShakeChannel::LocalPosition:
            _transform->SetLocalPosition(resting ? _startVector : _startVector + offset);
            break;
        case ShakeChannel::LocalRotation:
            _transform->SetLocalRotation(resting ? _startRotation
                                                 : _startRotation * Quaternion::Euler(offset));
            break;
        case ShakeChannel::LocalScale:
            _transform->SetLocalScale(resting ? _startVector : _startVector + offset);
            break;
    }
}

// --- JumpDriver ---

JumpDriver::JumpDriver(Transform& transform, Vector3 end, float power, int jumps)
    : _transform(&transform), _end(end), _power(power), _jumps(std::max(jumps, 1)) {}

void JumpDriver::Begin(bool relative) {
    _start = _transform->position();
    if (relative) _end = _start + _end;
}

// Adds a parabola on y to the straight line. The fraction of the current jump, hop, gives 4 * hop
// * (1 - hop), which is 0 at both landings and 1 in the middle. With 2 jumps, eased 0.25 is the
// first peak at full _power and eased 0.5 touches the line again.
void JumpDriver::Apply(float eased, float increments) {
    if (increments == 0.0f && (eased == 0.0f || eased == 1.0f)) {
        _transform->SetPosition(eased == 0.0f ? _start : _end);
        return;
    }
    Vector3 position = Blend(_start, _end, eased, increments);
    float hop = eased * static_cast<float>(_jumps);
    hop -= std::floor(hop);
    position.y += _power * 4.0f * hop * (1.0f - hop);
    _transform->SetPosition(position);
}

// --- PathDriver ---

PathDriver::PathDriver(Transform& transform, std::vector<Vector3> waypoints, PathOptions options)
    : _transform(&transform), _waypoints(std::move(waypoints)), _options(options) {
    // Counted from the member, since the parameter has been moved from. Three waypoints need 4
    // points as straight lines, or 3 * 10 + 1 = 31 as a curve.
    const std::size_t segments = _waypoints.size();
    const std::size_t perSegment =
        _options.type == PathType::CatmullRom ? static_cast<std::size_t>(kSubdivisions) : 1;
    _points.reserve(segments * perSegment + 1);
    _lengths.reserve(segments * perSegment + 1);
}

void PathDriver::Begin(bool relative) {
    const Vector3 start = _options.local ? _transform->localPosition() : _transform->position();
    if (relative)
        for (Vector3& w : _waypoints) w += start;
    _points.clear();
    _lengths.clear();
    // Control points: the start, then the waypoints; the ends repeat for the curve's tangents.
    const std::size_t count = _waypoints.size() + 1;
    // Index 0 is the start and index k is waypoint k - 1; indexes outside are pulled to the
    // nearest end.
    const auto control = [&](std::ptrdiff_t i) -> const Vector3& {
        i = std::clamp<std::ptrdiff_t>(i, 0, static_cast<std::ptrdiff_t>(count) - 1);
        return i == 0 ? start : _waypoints[static_cast<std::size_t>(i - 1)];
    };
    // A segment adds its first point and, for a curve, nine samples after it. Its end is the next
    // segment's first point, so only the last one is added separately. Without waypoints the start
    // is the sole point.
    for (std::size_t s = 0; s + 1 < count; ++s) {
        const auto i = static_cast<std::ptrdiff_t>(s);
        _points.push_back(control(i));
        if (_options.type != PathType::CatmullRom) continue;
        for (int j = 1; j < kSubdivisions; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(kSubdivisions);
            _points.push_back(
                CatmullRom(control(i - 1), control(i), control(i + 1), control(i + 2), u));
        }
    }
    _points.push_back(control(static_cast<std::ptrdiff_t>(count) - 1));
    float total = 0.0f;
    _lengths.push_back(0.0f);
    // Keeps _lengths as long as _points and never decreasing, which the binary search in PointAt
    // relies on.
    for (std::size_t i = 1; i < _points.size(); ++i) {
        total += Vector3::Distance(_points[i - 1], _points[i]);
        _lengths.push_back(total);
    }
}

// Converts progress to a distance along the polyline, which is what keeps the speed even however
// the waypoints are spaced.
Vector3 PathDriver::PointAt(float progress) const {
    if (_points.size() < 2) return _points.empty() ? Vector3::zero() : _points.front();
    if (progress == 0.0f) return _points.front();
    if (progress == 1.0f) return _points.back();
    const float total = _lengths.back();
    // All points coincide; the negated test also catches a total that is not a number.
    if (!(total > 0.0f)) return _points.back();
    const float distance = progress * total;
    // The segment holding that distance; past either end the end segments carry on.
    const auto above = std::upper_bound(_lengths.begin(), _lengths.end(), distance);
    // With lengths 0, 3, 3, 7, progress 0.5 is distance 3.5 and picks index 2, blended by 0.5 / 4
    // = 0.125. A distance of exactly 3 also picks index 2, passing over the empty segment.
    std::size_t index =
        above == _lengths.begin() ? 0 : static_cast<std::size_t>(above - _lengths.begin()) - 1;
    index = std::min(index, _points.size() - 2);
    // Skip zero-length segments (repeated waypoints) so the blend has somewhere to go.
    const float length = _lengths[index + 1] - _lengths[index];
    // Still possible when the polyline ends in a repeated point and the distance reaches the
    // total.
    if (!(length > 0.0f)) return _points[index + 1];
    return Vector3::LerpUnclamped(_points[index], _points[index + 1],
                                  (distance - _lengths[index]) / length);
}

void PathDriver::Apply(float eased, float increments) {
    if (_points.empty()) return;
    // One pass's displacement from first to last point, times increments, so a repeated path
    // continues where the last pass ended.
    const Vector3 shift = (_points.back() - _points.front()) * increments;
    const Vector3 position = PointAt(eased) + shift;
    if (_options.local)
        _transform->SetLocalPosition(position);
    else
        _transform->SetPosition(position);
    if (!_options.orientToPath) return;
    Vector3 ahead = PointAt(std::min(eased + _options.lookAhead, 1.0f)) + shift - position;
    // At the end of the path the look-ahead point meets the position, so the last segment gives
    // the direction.
    if (ahead.SqrMagnitude() < 1e-12f && _points.size() >= 2)
        ahead = _points.back() - _points[_points.size() - 2];
    // No direction at all: the rotation stays as it is.
    if (ahead.SqrMagnitude() < 1e-12f) return;
    const Quaternion look = Quaternion::LookRotation(ahead);
    if (_options.local)
        _transform->SetLocalRotation(look);
    else
        _transform->SetRotation(look);
}

}  // namespace engine
