/*
 * Normalises, clamps and projects 2D vectors, measures angles between them and moves a point
 * towards a target. Normalized, Angle and Project treat inputs too short to have a direction as a
 * case of their own and give zero. SmoothDamp alone carries state from call to call, in the
 * velocity its caller keeps.
 */
#include "engine/math/Vector2.hpp"

namespace engine {

namespace {

// Below this product of squared lengths an angle has no meaning.
constexpr float kMinAngleSqrProduct = 1e-30f;

}  // namespace

Vector2 Vector2::Normalized() const {
    float length = Magnitude();
    if (length > kEpsilon) return *this / length;
    return zero();
}

// Going from (0, 0) to (3, 4) with a limit of 2 covers 2 of the 5 units and lands on (1.2, 1.6). A
// negative limit moves away from the target.
Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    Vector2 delta = target - current;
    float sqrDistance = delta.SqrMagnitude();
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
    // Written as a negated test so that a NaN step also returns here, with velocity untouched.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::fmax(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector2 originalTarget = target;
    Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    Vector2 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector2 output = target + (change + temp) * decay;
    // Never step past the target.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = zero();
    }
    return output;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    if (from.SqrMagnitude() * to.SqrMagnitude() < kMinAngleSqrProduct) return 0.0f;
    // atan2 keeps small angles precise where acos of the dot would not.
    float cross = from.x * to.y - from.y * to.x;
    return std::atan2(std::fabs(cross), Dot(from, to)) * kRad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // Parallel vectors have a zero cross product, so the +180 of an exact half turn relies on Sign
    // not giving 0 for 0.
    return Angle(from, to) * Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    if (maxLength <= 0.0f) return zero();
    if (v.SqrMagnitude() > maxLength * maxLength) return v.Normalized() * maxLength;
    return v;
}

Vector2 Vector2::Project(Vector2 v, Vector2 onNormal) {
    float sqrLength = Dot(onNormal, onNormal);
    if (sqrLength < kEpsilon * kEpsilon) return zero();
    // Dividing by the squared length lets onNormal have any usable length: (3, 4) onto (2, 0)
    // gives 6 / 4 = 1.5, hence (3, 0).
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector2 Vector2::ProjectOnPlane(Vector2 v, Vector2 planeNormal) {
    return v - Project(v, planeNormal);
}

}  // namespace engine
