/*
 * Books a short application and then deals one hit computed from the target's current health. The
 * effect value only has to be above 0: a resistance of 0.3 leaves the hit as large as before,
 * while one of 0 makes ApplyEffect refuse it.
 */
#include "combat/DamageEffectInstaKill.hpp"

#include "combat/Damageable.hpp"
#include "engine/di/Resolver.hpp"

namespace {
// The application's own length; the given duration is not used.
constexpr float kBookkeepingDuration = 0.1f;
}  // namespace

void DamageEffectInstaKill::Inject(engine::Resolver& resolver) {
    _damageable = resolver.Resolve<Damageable>();
}

// The duration is ignored here, yet ApplyEffect still refuses one of 0 or below.
void DamageEffectInstaKill::OnEffectApplied(engine::Vector3 from, float effectValue,
                                            float effectDuration,
                                            const engine::ObjectTemplate* effectVFX,
                                            const DamageEffectType* damageEffectType,
                                            Callback onEffectApplied, Callback onEffectEnd) {
    (void)effectDuration;
    (void)effectVFX;
    if (effectValue <= 0.0f) return;
    engine::SceneObject* none = nullptr;
    // Booked before the hit, so onEffectApplied runs ahead of whatever the hit sets off.
    DamageEffectBase::OnEffectApplied(from, effectValue, kBookkeepingDuration, none,
                                      damageEffectType, std::move(onEffectApplied),
                                      std::move(onEffectEnd));
    // No element: the target's elemental multiplier does not soften it.
    if (Damageable* target = _damageable.Get())
        target->DoDamage(target->CurrentHealth() + 1.0f, nullptr, playerTeamData, nullptr,
                         engine::Vector3::zero(), false);
}
