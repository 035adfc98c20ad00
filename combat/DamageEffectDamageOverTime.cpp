/*
 * Deals an effect's damage in ticks and shows it either through a sprite material or through a
 * spawned object that follows the holder. OnEffectApplied chooses the visual, books the
 * application in the base, then starts a Ticks routine for it, so overlapping applications tick
 * side by side. The end of the visual comes from the base's timer through OnEffectComplete,
 * independent of the routine, which watches the clock and the target's health itself.
 */
#include "combat/DamageEffectDamageOverTime.hpp"

#include <cmath>

#include "combat/DamageEffectType.hpp"
#include "combat/Damageable.hpp"
#include "combat/EffectsFx.hpp"
#include "combat/SpriteVFXController.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/Resolver.hpp"

void DamageEffectDamageOverTime::Inject(engine::Resolver& resolver) {
    _damageable = resolver.Resolve<Damageable>();
}

void DamageEffectDamageOverTime::OnStart() {
    // A controller set in the editor is kept; the search only fills an empty reference.
    if (!spriteVFXController) spriteVFXController = GetComponent<SpriteVFXController>();
    _effectsFx = GetComponentInChildren<EffectsFx>();
}

bool DamageEffectDamageOverTime::UsesSpriteVFX() const {
    const SpriteVFXController* sprites = spriteVFXController.Get();
    return sprites && sprites->useSpriteVFX;
}

void DamageEffectDamageOverTime::OnEffectApplied(engine::Vector3 from, float effectValue,
                                                 float effectDuration,
                                                 const engine::ObjectTemplate* effectVFX,
                                                 const DamageEffectType* damageEffectType,
                                                 Callback onEffectApplied, Callback onEffectEnd) {
    if (effectValue <= 0.0f || effectDuration <= 0.0f) return;
    // Stays null in sprite mode, so the base then has no object to list.
    engine::SceneObject* visual = nullptr;
    if (UsesSpriteVFX())
        spriteVFXController->SetVFXMaterial(true);
    else
        visual = SpawnFollowingVFX(effectVFX, effectVFXHolder.Get(), effectDuration);
    DamageEffectBase::OnEffectApplied(from, effectValue, effectDuration, visual, damageEffectType,
                                      std::move(onEffectApplied), std::move(onEffectEnd));
    // A non-positive interval would heal the target or tick without end.
    if (!(effectInterval > 0.0f) || !std::isfinite(effectInterval)) {
        engine::Log::Warning("Damage over time on '" + sceneObject().name() +
                             "' has no positive tick interval; it deals no damage.");
    } else if (enabledInHierarchy()) {
        // A dead target's effects are disabled and take no ticks.
        engine::StartRoutine(*this, Ticks(effectValue, effectDuration, damageEffectType));
    }
    if (EffectsFx* fx = _effectsFx.Get()) fx->PoisonFor(effectDuration);
}

engine::Routine DamageEffectDamageOverTime::Ticks(float value, float duration,
                                                  const DamageEffectType* damageEffectType) {
    co_await engine::WaitForEndOfFrame();
    const float damage = value * effectInterval;
    const float halfInterval = effectInterval / 2.0f;
    // Counted from after the end-of-frame wait, and kept in double so the comparison is not
    // rounded to float.
    const double end = engine::Time::timePrecise() + duration;
    const DamageElement* element = damageEffectType ? damageEffectType->element : nullptr;
    while (engine::Time::timePrecise() < end) {
        Damageable* target = _damageable.Get();
        if (!target || target->CurrentHealth() <= 0.0f) break;
        co_await engine::WaitForSeconds(halfInterval);
        // Looked up again because the target may have been destroyed during the wait; a raw
        // pointer must not be kept across a co_await.
        if (Damageable* hit = _damageable.Get())
            hit->DoDamage(damage, nullptr, playerTeamData, element, engine::Vector3::zero(), false);
        co_await engine::WaitForSeconds(halfInterval);
    }
}

void DamageEffectDamageOverTime::OnEffectComplete(float effectValue,
                                                  engine::Ref<engine::SceneObject> effectVFX,
                                                  const DamageEffectType* damageEffectType,
                                                  Callback onEffectEnd) {
    // effectVFX is passed as a copy because it is needed again below. The base runs onEffectEnd,
    // so that callback comes before the visual is removed.
    DamageEffectBase::OnEffectComplete(effectValue, effectVFX, damageEffectType,
                                       std::move(onEffectEnd));
    if (UsesSpriteVFX())
        spriteVFXController->SetVFXMaterial(false);
    else if (engine::SceneObject* visual = effectVFX.Get())
        engine::Destroy(visual);
}

void DamageEffectDamageOverTime::OnDeath() {
    DamageEffectBase::OnDeath();
    // Without a holder there is nothing to hide.
    if (engine::Transform* holder = effectVFXHolder.Get()) holder->sceneObject().SetActive(false);
}
