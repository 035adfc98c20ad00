#pragma once

#include "combat/DamageEffectBase.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

class ISlowableMover;

// Lowers the mover's speed multiplier by its value while it runs; overlapping slows add up, and
// each end restores its share, never above normal speed.
class DamageEffectSlow : public DamageEffectBase {
public:
    engine::Ref<engine::Transform> effectVFXHolder;

    void OnStart() override;

    void OnEffectApplied(engine::Vector3 from, float effectValue, float effectDuration,
                         const engine::ObjectTemplate* effectVFX,
                         const DamageEffectType* damageEffectType, Callback onEffectApplied,
                         Callback onEffectEnd) override;
    void OnEffectComplete(float effectValue, engine::Ref<engine::SceneObject> effectVFX,
                          const DamageEffectType* damageEffectType, Callback onEffectEnd) override;
    void OnDeath() override;

private:
    engine::Ref<ISlowableMover> _mover;
};
