/*
 * Turns a requested status effect into a counted, timed application that later undoes itself.
 * ApplyEffect filters and scales the request, then passes it to the virtual OnEffectApplied, where
 * a derived kind can act before it calls the protected overload that keeps the books. That
 * overload schedules OnEffectComplete, which takes the same value off again. effectStack and
 * currentEffectValue stay balanced only while overrides of both methods go through the base.
 */
#include "combat/DamageEffectBase.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "combat/DamageEffectController.hpp"
#include "combat/DamageEffectType.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/tween/Tween.hpp"

// Stack and resistance scale the value and the duration alike. With effectStackPower 0.5, two
// applications running and a multiplier of 0.8, a value of 10 for 4 seconds becomes 0.8 * (0.25 *
// 10) = 2 for 0.8 * (0.25 * 4) = 0.8 seconds.
void DamageEffectBase::ApplyEffect(engine::Vector3 from, const DamageEffectType* damageEffectType,
                                   float effectValue, float effectDuration, int maxStack,
                                   const engine::ObjectTemplate* effectVFX,
                                   Callback onEffectApplied, Callback onEffectEnd) {
    if (!damageEffectType || damageEffectType->effect != effect || effectStack >= maxStack) return;
    // Stays 1 when no controller is set, so the effect then applies without resistance.
    float multiplier = 1.0f;
    if (DamageEffectController* controller = damageEffectController.Get()) {
        multiplier = controller->GetEffectMultiplier(damageEffectType);
        if (multiplier <= 0.0f) return;
    }
    // With nothing running the exponent is 0 and the factor 1, so the first application keeps its
    // full strength.
    const float stackFactor = std::pow(effectStackPower, static_cast<float>(effectStack));
    const float value = multiplier * (stackFactor * effectValue);
    const float duration = multiplier * (stackFactor * effectDuration);
    // An endless or NaN effect would never complete, or poison health and speed.
    if (!std::isfinite(value) || !std::isfinite(duration)) {
        engine::Log::Warning("Status effect '" + damageEffectType->name +
                             "' refused: its value or duration is not a finite number.");
        return;
    }
    if (value <= 0.0f || duration <= 0.0f) return;
    OnEffectApplied(from, value, duration, effectVFX, damageEffectType, std::move(onEffectApplied),
                    std::move(onEffectEnd));
}

void DamageEffectBase::OnEffectApplied(engine::Vector3 from, float effectValue,
                                       float effectDuration,
                                       const engine::ObjectTemplate* effectVFX,
                                       const DamageEffectType* damageEffectType,
                                       Callback onEffectApplied, Callback onEffectEnd) {
    (void)effectVFX;
    // The typed null selects the SceneObject overload; a bare nullptr would fit both pointer
    // overloads and be ambiguous.
    engine::SceneObject* none = nullptr;
    OnEffectApplied(from, effectValue, effectDuration, none, damageEffectType,
                    std::move(onEffectApplied), std::move(onEffectEnd));
}

void DamageEffectBase::OnEffectApplied(engine::Vector3 from, float effectValue,
                                       float effectDuration, engine::SceneObject* effectVFX,
                                       const DamageEffectType* damageEffectType,
                                       Callback onEffectApplied, Callback onEffectEnd) {
    (void)from;
    engine::Ref<engine::SceneObject> visual(effectVFX);
    if (effectVFX) effectVFXs.push_back(visual);
    ++effectStack;
    // Bound to this component: a destroyed target never completes, a disabled one still does.
    engine::Tween::DelayedCall(effectDuration, [this, effectValue, visual, damageEffectType,
                                                onEffectEnd = std::move(onEffectEnd)]() {
        // A virtual call, so the kind's own cleanup runs. It gets the captured effectValue, the
        // amount added to the sum below.
        OnEffectComplete(effectValue, visual, damageEffectType, onEffectEnd);
    }).SetOwner(*this);
    currentEffectValue += effectValue;
    // Called last, so the callback already sees the new count and sum.
    if (onEffectApplied) onEffectApplied();
}

void DamageEffectBase::OnEffectComplete(float effectValue,
                                        engine::Ref<engine::SceneObject> effectVFX,
                                        const DamageEffectType* damageEffectType,
                                        Callback onEffectEnd) {
    (void)damageEffectType;
    --effectStack;
    // Visual objects destroyed meanwhile read as null; they go too.
    std::erase_if(effectVFXs, [](const engine::Ref<engine::SceneObject>& vfx) { return !vfx; });
    if (effectVFX) {
        // Removes one entry only; the visual objects of other running applications stay listed.
        auto it = std::find(effectVFXs.begin(), effectVFXs.end(), effectVFX);
        if (it != effectVFXs.end()) effectVFXs.erase(it);
    }
    currentEffectValue -= effectValue;
    if (onEffectEnd) onEffectEnd();
}

// Count and sum are left alone, because the pending completions still take their share off. The
// destroyed objects' entries are dropped by the next OnEffectComplete.
void DamageEffectBase::OnDeath() {
    for (const engine::Ref<engine::SceneObject>& vfx : effectVFXs)
        if (engine::SceneObject* object = vfx.Get()) engine::Destroy(object);
}

engine::SceneObject* DamageEffectBase::SpawnFollowingVFX(const engine::ObjectTemplate* effectVFX,
                                                         engine::Transform* holder,
                                                         float duration) {
    if (!effectVFX || !holder) return nullptr;
    engine::SceneObject* object =
        engine::Spawn(*effectVFX, holder->position(), engine::Quaternion::Identity(), holder);
    if (!object) return nullptr;
    object->transform().SetLocalScale(engine::Vector3::one());
    // From here on the holder no longer carries the object along, so the tween below has to move
    // it.
    object->transform().SetParent(nullptr);
    engine::Ref<engine::Transform> follower(object->transform());
    engine::Ref<engine::Transform> target(*holder);
    // The tweened number is ignored; the tween only serves to run the callback for `duration`
    // seconds. Both references are tested at each step, since either object may be gone by then.
    engine::Tween::Value(0.0f, 1.0f, duration,
                         [follower, target](float) {
                             if (follower && target) follower->SetPosition(target->position());
                         })
        .SetEase(engine::Ease::Linear)
        .SetOwner(*object);
    return object;
}
