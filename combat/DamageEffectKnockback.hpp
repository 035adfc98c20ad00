#pragma once

#include "combat/DamageEffectBase.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Easing.hpp"

class ISlowableMover;
class ITargetLock;

// Pushes the target away from the hit: past the final point and half a unit up, then back onto
// it with a settling shake; the unit then chooses its target again.
class DamageEffectKnockback : public DamageEffectBase {
public:
    float knockbackTime = 0.25f;
    // How far past the final point the push first goes, as a factor of the distance.
    float overshoot = 1.1f;
    float settleDuration = 0.1f;
    engine::Ease knockbackEase = engine::Ease::OutExpo;
    bool resetTargetsOnKnockback = true;

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;

    // value is the push distance; the application lasts knockbackTime whatever the duration.
    void OnEffectApplied(engine::Vector3 from, float effectValue, float effectDuration,
                         const engine::ObjectTemplate* effectVFX,
                         const DamageEffectType* damageEffectType, Callback onEffectApplied,
                         Callback onEffectEnd) override;

private:
    engine::Ref<ISlowableMover> _mover;
    engine::Ref<ITargetLock> _unitSensor;
};
