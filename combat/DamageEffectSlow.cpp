/*
 * Runs a timed slow on its object: applying it takes a share off the mover's speed, and completing
 * it gives that share back. Both steps go through the base class first and touch the mover
 * afterwards. The value handed to completion must be the one that was applied, or the speed does
 * not balance.
 */
#include "combat/DamageEffectSlow.hpp"

#include <algorithm>

#include "combat/ISlowableMover.hpp"
#include "engine/core/Scene.hpp"

void DamageEffectSlow::OnStart() {
    _mover = GetComponent<ISlowableMover>();
}

void DamageEffectSlow::OnEffectApplied(engine::Vector3 from, float effectValue,
                                       float effectDuration,
                                       const engine::ObjectTemplate* effectVFX,
                                       const DamageEffectType* damageEffectType,
                                       Callback onEffectApplied, Callback onEffectEnd) {
    // A slow without strength or length stops before the base call, so no visual is spawned and
    // neither callback is passed on.
    if (effectValue <= 0.0f || effectDuration <= 0.0f) return;
    engine::SceneObject* visual =
        SpawnFollowingVFX(effectVFX, effectVFXHolder.Get(), effectDuration);
    DamageEffectBase::OnEffectApplied(from, effectValue, effectDuration, visual, damageEffectType,
                                      std::move(onEffectApplied), std::move(onEffectEnd));
    if (ISlowableMover* mover = _mover.Get()) mover->LowerSpeed(effectValue);
}

void DamageEffectSlow::OnEffectComplete(float effectValue,
                                        engine::Ref<engine::SceneObject> effectVFX,
                                        const DamageEffectType* damageEffectType,
                                        Callback onEffectEnd) {
    DamageEffectBase::OnEffectComplete(effectValue, effectVFX, damageEffectType,
                                       std::move(onEffectEnd));
    // Slows of 0.3 and 0.2 together take off 0.5; when the first ends, 0.3 comes back and 0.2
    // stays off.
    if (ISlowableMover* mover = _mover.Get()) mover->RestoreSpeed(effectValue);
    if (engine::SceneObject* visual = effectVFX.Get()) engine::Destroy(visual);
}

void DamageEffectSlow::OnDeath() {
    DamageEffectBase::OnDeath();
    if (engine::Transform* holder = effectVFXHolder.Get()) holder->sceneObject().SetActive(false);
}
