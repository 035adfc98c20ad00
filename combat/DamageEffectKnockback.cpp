/*
 * Moves the target's own transform with a two-part tween while the base books an application of
 * knockbackTime seconds. The effect value is the distance, so resistance and stack power shorten
 * the push. The booking comes first and does not depend on the movement.
 */
#include "combat/DamageEffectKnockback.hpp"

#include "combat/ISlowableMover.hpp"
#include "combat/ITargetLock.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/tween/Tween.hpp"

namespace {
// At or below this distance the hit has no usable direction, and normalizing would divide by
// almost zero.
constexpr float kMinPushLength = 0.00001f;
constexpr float kHop = 0.5f;
}  // namespace

void DamageEffectKnockback::Inject(engine::Resolver& resolver) {
    // Towers and arena enemies have no unit sensor.
    _unitSensor = resolver.TryResolve<ITargetLock>();
}

void DamageEffectKnockback::OnStart() {
    _mover = GetComponent<ISlowableMover>();
}

void DamageEffectKnockback::OnEffectApplied(engine::Vector3 from, float effectValue,
                                            float effectDuration,
                                            const engine::ObjectTemplate* effectVFX,
                                            const DamageEffectType* damageEffectType,
                                            Callback onEffectApplied, Callback onEffectEnd) {
    (void)effectDuration;
    (void)effectVFX;
    if (effectValue <= 0.0f) return;
    engine::SceneObject* none = nullptr;
    DamageEffectBase::OnEffectApplied(from, effectValue, knockbackTime, none, damageEffectType,
                                      std::move(onEffectApplied), std::move(onEffectEnd));
    // Without a mover there is nothing to push; the application still ends on time.
    // The mover is this object's own, so its transform is this one.
    if (!_mover) return;
    engine::Transform& body = transform();
    const engine::Vector3 start = body.position();
    // z is left out, so the push stays in the x-y plane and the target keeps its depth.
    engine::Vector3 direction{start.x - from.x, start.y - from.y, 0.0f};
    if (direction.Magnitude() > kMinPushLength)
        direction = direction.Normalized();
    else
        direction = engine::Vector3::zero();

    // From start (0, 0) with the hit at (-1, 0), a value of 2 and overshoot 1.1, this is (2.2,
    // 0.5) and the settled point (2, 0). Without a direction the target only hops up and returns
    // to its start.
    const engine::Vector3 pushed =
        start + direction * (overshoot * effectValue) + engine::Vector3{0.0f, kHop, 0.0f};
    const engine::Vector3 settled = start + direction * effectValue;
    // The two moves split knockbackTime: at 0.25 they take 0.1875 and 0.0625 seconds. The shake
    // has its own length, settleDuration, and at 0.1 outlasts the second move.
    engine::Tween::Sequence()
        .Append(engine::Tween::Move(body, pushed, 0.75f * knockbackTime).SetEase(knockbackEase))
        .Append(
            engine::Tween::Move(body, settled, 0.25f * knockbackTime).SetEase(engine::Ease::InSine))
        .Join(engine::Tween::ShakeRotation(body, settleDuration, engine::Vector3{0.0f, 0.0f, 10.0f},
                                           10, 90.0f, false)
                  .SetEase(engine::Ease::OutQuad))
        .SetOwner(*this)
        .OnComplete([this]() {
            // Read when the movement completes, so a change made during the push still counts.
            if (!resetTargetsOnKnockback) return;
            // Without a sensor there is no lock to release.
            if (ITargetLock* sensor = _unitSensor.Get()) sensor->ResetLockedTarget();
        });
}
