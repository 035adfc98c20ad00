/*
 * Stores the bow's local rotation at start, turns the bow to the target over the attack time and,
 * when the turn completes, shakes the body and hides the arrow. The shot itself does not turn the
 * bow back: it holds its angle until the next Animate or until ResetAnimation returns it to the
 * stored rotation.
 */
#include "combat/presentation/WeaponAnimationCrossbow.hpp"

#include <cmath>

#include "combat/Damageable.hpp"
#include "combat/presentation/WeaponReappearance.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/MathUtil.hpp"
#include "engine/tween/Tween.hpp"

namespace {
constexpr float kResetSeconds = 0.5f;
constexpr float kShakeSeconds = 0.2f;
constexpr engine::Vector3 kShakeStrength{0.25f, 0.25f, 0.25f};
}  // namespace

void WeaponAnimationCrossbow::OnStart() {
    WeaponAnimationBase::OnStart();
    if (engine::Transform* aim = bow.Get()) _bowRot = aim->localRotation();
}

float WeaponAnimationCrossbow::AimAngle(engine::Vector3 fromBow) {
    // A target right on the bow has no direction; the zero vector then gives atan2(0, 0) = 0 and
    // an angle of -90.
    const engine::Vector3 d =
        fromBow.Magnitude() <= engine::kEpsilon ? engine::Vector3::zero() : fromBow.Normalized();
    // Measured in the x-z plane, with +z as zero: a target along +z gives 90 - 90 = 0, along +x 0
    // - 90 = -90 and along -x 180 - 90 = 90. Height does not change the angle.
    return std::atan2(d.z, d.x) * engine::kRad2Deg - 90.0f;
}

void WeaponAnimationCrossbow::Animate(Damageable* targetDamageable, float attackTime) {
    engine::Transform* aim = bow.Get();
    if (!targetDamageable || !aim) return;
    // Taken once, at the start of the turn, so the bow does not follow a target that moves during
    // it.
    const float angle = AimAngle(targetDamageable->transform().position() - aim->position());
    engine::Ref<WeaponAnimationCrossbow> self(*this);
    engine::Tween::LocalRotate(*aim, {0.0f, 0.0f, angle}, attackTime)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([self] {
            if (WeaponAnimationCrossbow* animation = self.Get()) animation->Release();
        });
}

void WeaponAnimationCrossbow::Release() {
    if (engine::Transform* frame = body.Get())
        engine::Tween::ShakeScale(*frame, kShakeSeconds, kShakeStrength, 10, 90.0f, true);
    weapon_presentation::HideForAWhile(*this, arrow);
}

// A turn still under way would fight the way back, so it ends here.
void WeaponAnimationCrossbow::ResetAnimation() {
    engine::Transform* aim = bow.Get();
    if (!aim) return;
    engine::Tween::KillOn(aim);
    engine::Tween::LocalRotate(*aim, _bowRot.EulerAngles(), kResetSeconds);
}
