/*
 * Flies a missile along a wobbling path to a live target or a forced point, and sets off its area
 * effect on arrival. OnInitialized turns the launch distance into a flight time and starts one
 * tween; each tick calls Follow, which aims again and moves the missile, and completion calls
 * Arrive. A missile that loses its target in flight is destroyed without a hit, unless its point
 * is forced.
 */
#include "battle/projectiles/HomingMissileProjectile.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "combat/Damageable.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Tween.hpp"

namespace {
// The target is aimed at one unit above its feet.
constexpr engine::Vector3 kTargetLift{0.0f, 1.0f, 0.0f};
}  // namespace

void HomingMissileProjectile::OnCreate() {
    ProjectileBase::OnCreate();
    // Saved here because OnInitialized sets the scale to zero before growing the missile back to
    // this size.
    _defaultScale = transform().localScale();
}

void HomingMissileProjectile::OnInitialized() {
    if (!isForced && !target) {
        DestroySelf();
        return;
    }
    engine::Transform& self = transform();
    self.SetLocalScale(engine::Vector3::zero());
    engine::Tween::Scale(self, _defaultScale, 0.1f).SetEase(engine::Ease::OutBack);

    _startPos = self.position();
    _targetPos = isForced ? forcedTargetPosition : target->transform().position() + kTargetLift;
    // Fixed at launch: 10 units at speed 5 take 2 seconds, even if the target then moves away, so
    // the missile covers the extra distance by flying faster.
    float flightTime = 0.0f;
    if (moveSpeed > 0.0f)
        flightTime = (_targetPos - _startPos).Magnitude() / moveSpeed;
    else
        engine::Log::Warning("HomingMissileProjectile on '" + name() +
                             "' has no move speed; it lands at once.");
    _timer = 0.0f;
    _moveTween = engine::Tween::Value(0.0f, 1.0f, flightTime, [this](float t) { Follow(t); })
                     .SetEase(engine::Ease::InQuad)
                     .OnComplete([this] {
                         if (!isForced && !target) return;
                         Arrive(aoeDamageEffect, explosionVFX, nullptr);
                     })
                     .SetOwner(*this);
    ArmSafetyNet(flightTime);
}

void HomingMissileProjectile::Follow(float t) {
    if (_arrived || sceneObject().IsPendingDestroy()) return;
    // This is the eased progress, not the time: with a quadratic ease-in, half the flight time
    // gives t = 0.25.
    _timer = t;
    if (!isForced) {
        Damageable* aimed = target.Get();
        if (!aimed) {
            // Lost its target: gone without a hit.
            _moveTween.Kill();
            DestroySelf();
            return;
        }
        _targetPos = aimed->transform().position() + kTargetLift;
    } else {
        _targetPos = forcedTargetPosition;
    }
    // The place is worked out from the start point on each tick, not added to the last one, so a
    // moving target bends the whole path and no error builds up.
    const engine::Vector3 d = _targetPos - _startPos;
    const engine::Vector3 u = d.Magnitude() <= 0.00001f ? engine::Vector3::zero() : d.Normalized();
    const engine::Vector3 n = engine::Vector3::Cross(u, engine::Vector3::forward()).Normalized();
    // With a frequency of 1 the sideways offset peaks at t = 0.25, is zero at 0.5, peaks on the
    // other side at 0.75 and is zero again on arrival.
    const float wobble = std::sin(2.0f * std::numbers::pi_v<float> * wobbleFrequency * t);
    engine::Transform& self = transform();
    const engine::Vector3 before = self.position();
    const engine::Vector3 position =
        _startPos + d * std::clamp(t, 0.0f, 1.0f) + n * (curveStrength * wobble);
    self.SetPosition(position);

    const engine::Vector3 step = position - before;
    // Without movement in the plane there is no heading, and an angle of 0 would turn the missile
    // to the right.
    if (step.x == 0.0f && step.y == 0.0f) return;
    const float angle = std::atan2(step.y, step.x) * 180.0f / std::numbers::pi_v<float>;
    self.SetRotation(engine::Quaternion::RotateTowards(self.rotation(),
                                                       engine::Quaternion::Euler(0.0f, 0.0f, angle),
                                                       rotateSpeed * engine::Time::deltaTime()));
}

void HomingMissileProjectile::OnDestroy() {
    ProjectileBase::OnDestroy();
    // Stops the callbacks, which hold this object, from running after it is gone.
    _moveTween.Kill();
}
