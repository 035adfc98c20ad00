/*
 * Carries out the longer 3D vector operations: normalising, limited and damped movement, angles,
 * clamping and projection. Length limits are tested on squared values, so a root is taken only
 * when a vector really has to be rescaled or stepped. SmoothDamp builds on ClampMagnitude, and
 * ProjectOnPlane on Project, so their edge cases carry over.
 */
#include "engine/math/Vector3.hpp"

namespace engine {

namespace {

// Below this product of squared lengths an angle has no meaning.
constexpr float kMinAngleSqrProduct = 1e-30f;

}  // namespace

Vector3 Vector3::Normalized() const {
    float length = Magnitude();
    if (length > kEpsilon) return *this / length;
    return zero();
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 delta = target - current;
    float sqrDistance = delta.SqrMagnitude();
    // The zero test stands apart from the limit test so that a negative limit cannot reach the
    // division below with no distance.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::fmax(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 originalTarget = target;
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    // The easing aims at this nearer point when the gap was clamped; the real target stays in
    // originalTarget for the overshoot test.
    target = current - change;
    Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // Never step past the target.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        // Leftover speed would carry the next call beyond the target just reached.
        velocity = zero();
    }
    return output;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    if (from.SqrMagnitude() * to.SqrMagnitude() < kMinAngleSqrProduct) return 0.0f;
    // atan2 keeps small angles precise where acos of the dot would not.
    return std::atan2(Cross(from, to).Magnitude(), Dot(from, to)) * kRad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // Only the side of axis on which the cross product lies matters, so axis need not be a unit
    // vector.
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    if (maxLength <= 0.0f) return zero();
    if (v.SqrMagnitude() > maxLength * maxLength) return v.Normalized() * maxLength;
    return v;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sqrLength = Dot(onNormal, onNormal);
    if (sqrLength < kEpsilon * kEpsilon) return zero();
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    // A planeNormal too short to project on gives a zero projection, so v comes back unchanged.
    return v - Project(v, planeNormal);
}

}  // namespace engine
