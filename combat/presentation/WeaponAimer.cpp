/*
 * Eases the aim transform towards the attack direction on each update and answers the attacker's
 * OnAttacked with a scale pulse. The subscription lasts from OnEnable to OnDisable, so a disabled
 * aimer does not pulse.
 */
#include "combat/presentation/WeaponAimer.hpp"

#include "combat/AttackerBase.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/tween/Tween.hpp"

namespace {
constexpr float kTurnRate = 15.0f;
}

void WeaponAimer::OnEnable() {
    Component::OnEnable();
    if (AttackerBase* attacker = projectileAttacker.Get())
        _attacked = attacker->OnAttacked.Connect(this, &WeaponAimer::OnAttacked);
}

void WeaponAimer::OnStart() {
    Component::OnStart();
    // Pulses are measured from this size and return to it, not to the current one, so shots that
    // overlap a pulse do not add up.
    if (engine::Transform* aim = aimTransform.Get()) _initialScale = aim->localScale();
}

void WeaponAimer::OnUpdate() {
    Component::OnUpdate();
    engine::Transform* aim = aimTransform.Get();
    const AttackerBase* attacker = projectileAttacker.Get();
    if (!aim || !attacker) return;
    const engine::Vector3 facing = attacker->GetAttackDirection();
    // A direction of almost no length gives nothing to look along, so the aim keeps its rotation.
    if (facing.SqrMagnitude() < 1e-10f) return;
    // The last argument is the share of the remaining turn made in this frame: 0.02 s * 15 = 0.3,
    // so the aim slows as it closes in.
    aim->SetRotation(engine::Quaternion::Slerp(aim->rotation(),
                                               engine::Quaternion::LookRotation(facing),
                                               engine::Time::deltaTime() * kTurnRate));
}

void WeaponAimer::OnDisable() {
    Component::OnDisable();
    _attacked.Reset();
}

void WeaponAimer::OnAttacked() {
    engine::Transform* aim = aimTransform.Get();
    if (!aim) return;
    // With the default 0.1 s, the scale takes 0.05 s to grow and 0.05 s to return.
    const float half = scaleDuration * 0.5f;
    engine::Tween::Sequence()
        .Append(
            engine::Tween::Scale(*aim, engine::Vector3::Scale(_initialScale, scaleOnShoot), half)
                .SetEase(engine::Ease::OutBack))
        .Append(engine::Tween::Scale(*aim, _initialScale, half).SetEase(engine::Ease::InBack))
        .SetOwner(*aim);
}
