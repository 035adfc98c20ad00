/*
 * Looks up the object's Damageable with TryResolve, so injection doesn't insist on one. The effect
 * operation discards its arguments; the casts to void only silence unused-parameter warnings.
 */
#include "combat/TrailAreaEffectController.hpp"

#include "combat/Damageable.hpp"
#include "engine/di/Resolver.hpp"

void TrailAreaEffectController::Inject(engine::Resolver& resolver) {
    _damageable = resolver.TryResolve<Damageable>();
}

void TrailAreaEffectController::DoTrailDamageEffect(const DamageEffectType* effect,
                                                    float effectValue, float effectDuration,
                                                    const TeamData* fromTeam) {
    (void)effect;
    (void)effectValue;
    (void)effectDuration;
    (void)fromTeam;
}
