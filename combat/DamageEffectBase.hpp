#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/math/Vector3.hpp"

class DamageEffect;
class DamageEffectController;
class DamageEffectType;

// Carries out one kind of status effect on its target; the kinds derive from it. It scales each
// application by the target's resistance and by its stack power, refuses it while the stack is
// full, and ends it after its duration.
class DamageEffectBase : public engine::Component {
public:
    using Callback = std::function<void()>;

    // Set by the target's controller when the scene starts.
    engine::Ref<DamageEffectController> damageEffectController;
    // Editor-set: the kind this component carries out.
    const ::DamageEffect* effect = nullptr;
    // Factor for each application already running.
    float effectStackPower = 1.0f;
    // Sum of the values of the running applications.
    float currentEffectValue = 0.0f;
    // Visual objects made for the running applications on this target.
    std::vector<engine::Ref<engine::SceneObject>> effectVFXs;
    // Running applications.
    int effectStack = 0;

    const ::DamageEffect* DamageEffect() const { return effect; }
    float EffectStackPower() const { return effectStackPower; }
    float CurrentEffectValue() const { return currentEffectValue; }
    int EffectStack() const { return effectStack; }

    // The entry of the controller and of the lane battle's area effects. Refused without either
    // callback for another kind, a full stack, an immune target or a scaled value or duration
    // of 0 or below.
    virtual void ApplyEffect(engine::Vector3 from, const DamageEffectType* damageEffectType,
                             float effectValue, float effectDuration, int maxStack,
                             const engine::ObjectTemplate* effectVFX, Callback onEffectApplied,
                             Callback onEffectEnd);
    // One application with its scaled value and duration; `effectVFX` is the template the kind
    // may show. The base keeps the books without a visual object.
    virtual void OnEffectApplied(engine::Vector3 from, float effectValue, float effectDuration,
                                 const engine::ObjectTemplate* effectVFX,
                                 const DamageEffectType* damageEffectType, Callback onEffectApplied,
                                 Callback onEffectEnd);
    // Once per application when its duration is over; kinds call the base first.
    virtual void OnEffectComplete(float effectValue, engine::Ref<engine::SceneObject> effectVFX,
                                  const DamageEffectType* damageEffectType, Callback onEffectEnd);
    // Destroys the live visual objects.
    virtual void OnDeath();

protected:
    DamageEffectBase() = default;

    // The bookkeeping of one application with the visual object a kind made for it (or none):
    // counted, its value summed, and its completion due after `effectDuration` seconds of game
    // time. A destroyed target never completes; a disabled one does.
    void OnEffectApplied(engine::Vector3 from, float effectValue, float effectDuration,
                         engine::SceneObject* effectVFX, const DamageEffectType* damageEffectType,
                         Callback onEffectApplied, Callback onEffectEnd);

    // The shared visual object of damage over time, slow and stun: made from the template at the
    // holder, detached, and kept at the holder for `duration` seconds of game time. Null without
    // a template or a holder.
    engine::SceneObject* SpawnFollowingVFX(const engine::ObjectTemplate* effectVFX,
                                           engine::Transform* holder, float duration);
};
