/*
 * Keeps the health of a hittable object and tells listeners about each change. A hit passes the
 * gate in DoDamage, is scaled by the elemental multiplier in DealDamage, is clamped into the
 * health range and then goes out as events. Numbers coming in are checked for being finite before
 * they are stored. Timed star invincibility shares the invincibility flag and the object's scale
 * with plain invincibility, so SetInvincible and EndStarMode depend on the order in which they
 * change that state.
 */
#include "combat/Damageable.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/DamageEffectController.hpp"
#include "combat/EffectsFx.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/MathUtil.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/stats/Stat.hpp"

void Damageable::OnCreate() {
    engine::Component::OnCreate();
    if (useStat) {
        if (!startingHealthStat) {
            engine::Log::Warning("Damageable on '" + sceneObject().name() +
                                 "' uses a stat but has none; it keeps its editor health.");
        } else {
            // The stat replaces the editor health only if the product is finite: a stat of 200
            // with a factor of 1.5 starts the object at 300, while a NaN leaves the editor value
            // in place.
            float maximum = startingHealthStat->currentValue;
            if (modifyStat) maximum *= modifyFactor;
            if (IsFiniteOrWarn(maximum, "maximum health from its stat")) startingHealth = maximum;
        }
    }
    // Tests the editor value too, as it may never have been replaced above.
    if (!IsFiniteOrWarn(startingHealth, "maximum health")) startingHealth = 0.0f;
    _currentHealth = std::max(startingHealth, 0.0f);
    OnHealthUpdate.Raise();

    // Taken once at creation; star mode multiplies this scale and later returns to it, so repeated
    // runs do not build on each other.
    _startScale = transform().localScale();
    _effectsFx = engine::Ref<EffectsFx>(GetComponentInChildren<EffectsFx>());
}

void Damageable::SetStartingHealth(float value) {
    if (!IsFiniteOrWarn(value, "maximum health")) return;
    startingHealth = value;
    OnHealthUpdate.Raise();
}

void Damageable::SetCurrentHealth(float value) {
    if (!IsFiniteOrWarn(value, "health")) return;
    // Setting health to 0 this way raises only OnHealthUpdate; the death notice comes from
    // DealDamage and ForceKill.
    _currentHealth = engine::Clamp(value, 0.0f, startingHealth);
    OnHealthUpdate.Raise();
}

float Damageable::NormalizedHealth() const {
    // Avoids 0 / 0, which would give listeners a NaN.
    if (startingHealth == 0.0f) return 0.0f;
    return _currentHealth / startingHealth;
}

void Damageable::SetStartHealth(float newHealth) {
    if (!IsFiniteOrWarn(newHealth, "maximum health")) return;
    startingHealth = newHealth;
    _currentHealth = std::max(newHealth, 0.0f);
    OnHealthUpdate.Raise();
}

void Damageable::DoDamage(float hitAmount, const DamageType* damageType, const ::TeamData* fromTeam,
                          const DamageElement* damageElement, engine::Vector3 impactPoint,
                          bool forced) {
    if (!IsFiniteOrWarn(hitAmount, "hit")) return;
    // Asset identity: two missing teams are the same team.
    const bool passes = fromTeam != teamData && _currentHealth > 0.0f && !_invincible;
    // A forced hit skips the team, alive and invincibility tests together, but not the finite
    // check above. On a target already at 0 it can therefore raise OnHealthEnd a second time, and
    // listeners must cope with that.
    if (!forced && !passes) return;
    DealDamage(hitAmount, damageType, fromTeam, damageElement, impactPoint);
}

void Damageable::DealDamage(float hitAmount, const DamageType* damageType,
                            const ::TeamData* fromTeam, const DamageElement* damageElement,
                            engine::Vector3 /*impactPoint*/) {
    // Stays 1 when the hit has no element or the object has no effect controller.
    float multiplier = 1.0f;
    if (DamageEffectController* controller = damageEffectController.Get();
        controller && damageElement) {
        multiplier = controller->GetElementalMultiplier(damageElement);
    }
    // An immune target: nothing changes and nobody hears of it.
    if (!(multiplier > 0.0f)) return;
    const float loss = multiplier * hitAmount;
    // An infinite loss clamps like any other; only 0 x infinity has no meaning.
    if (std::isnan(loss)) {
        engine::Log::Warning("Damageable on '" + sceneObject().name() +
                             "' refused a hit whose elemental multiplier is not a number.");
        return;
    }

    // With 30 health left, a hit of 20 and a multiplier of 2, the loss is 40 and health stops at
    // 0. The events below still report 20.
    _currentHealth = engine::Clamp(_currentHealth - loss, 0.0f, startingHealth);
    OnHealthUpdate.Raise();
    OnDamaged.Raise(this, damageType, fromTeam, hitAmount);
    // An OnDamaged handler may have changed the health, so it is announced again, and the death
    // test below reads the value as it stands now.
    OnHealthUpdate.Raise();
    if (_currentHealth <= 0.0f) OnHealthEnd.Raise(this, fromTeam, hitAmount);
}

void Damageable::DoHeal(float healAmount) {
    if (!IsFiniteOrWarn(healAmount, "heal")) return;
    _currentHealth = engine::Clamp(_currentHealth + healAmount, 0.0f, startingHealth);
    OnHealthUpdate.Raise();
    OnHealed.Raise(this, healAmount);
    OnHealthUpdate.Raise();
}

void Damageable::ForceKill() {
    _currentHealth = std::min(startingHealth, 0.0f);
    OnHealthUpdate.Raise();
    OnHealthEnd.Raise(this, teamData, 0.0f);
}

void Damageable::SetInvincible(bool invincible, float duration,
                               float invincibilityScaleMultiplier) {
    // Remembered before anything changes, because a call during star mode may update the flag but
    // must leave the scale and the timer alone.
    const bool starRunning = IsStarInvincible;
    _invincible = invincible;
    // A running star mode keeps its scale and its end.
    if (starRunning) return;
    transform().SetLocalScale(_startScale);
    EffectsFx* effectsFx = _effectsFx.Get();
    // Without a positive duration this is plain invincibility, switched on or off by the flag
    // alone. The negated test also sends a NaN duration this way.
    if (!(duration > 0.0f) || !effectsFx) return;

    IsStarInvincible = true;
    transform().SetLocalScale(_startScale * invincibilityScaleMultiplier);
    effectsFx->InvincibleFor(duration);
    // Bound to this component: it still ends while the object is inactive, never once it is gone.
    engine::Tween::InvokeLater(*this, duration, &Damageable::EndStarMode);
}

void Damageable::EndStarMode() {
    // Must be cleared first: SetInvincible returns early while it is set, and the start scale
    // would not come back. The duration of -1 then keeps that call from starting a new star mode.
    IsStarInvincible = false;
    SetInvincible(false, -1.0f, 1.0f);
}

bool Damageable::IsFiniteOrWarn(float value, const char* what) const {
    if (std::isfinite(value)) return true;
    engine::Log::Warning("Damageable on '" + sceneObject().name() + "' refused a " + what + " of " +
                         std::to_string(value) + ".");
    return false;
}
