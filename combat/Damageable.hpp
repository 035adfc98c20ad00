#pragma once

#include "combat/DamageElement.hpp"
#include "combat/DamageType.hpp"
#include "combat/TeamData.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

class DamageEffectController;
class EffectsFx;
class Stat;

// The health of everything that can be hit: a team, a maximum and a current health, an
// invincibility flag with a timed "star" mode, and the notices the rest of the game listens to.
// Every hit enters through DoDamage.
//
// Health never becomes NaN or infinite: non-finite amounts, maximums and multipliers are refused
// with a warning.
class Damageable : public engine::Component {
public:
    // Editor-set.
    const ::TeamData* teamData = nullptr;
    // Take the maximum health from startingHealthStat (times modifyFactor with modifyStat).
    bool useStat = false;
    float startingHealth = 100.0f;
    const Stat* startingHealthStat = nullptr;
    bool modifyStat = false;
    float modifyFactor = 1.0f;

    // True while the timed star invincibility runs; lane units read it too.
    bool IsStarInvincible = false;
    // The status-effect hub of the same object, which writes itself here when created.
    engine::Ref<DamageEffectController> damageEffectController;
    // Editor-set: a stationary target, for the lane units' sensors, movers and attackers.
    bool IsStaticDamagable = false;

    // A hit was taken; the amount as passed in, before the elemental multiplier.
    engine::Event<Damageable*, const DamageType*, const ::TeamData*, float> OnDamaged;
    // Health reached 0.
    engine::Event<Damageable*, const ::TeamData*, float> OnHealthEnd;
    // A heal was received; the amount as passed in.
    engine::Event<Damageable*, float> OnHealed;
    // Health or maximum changed.
    engine::Event<> OnHealthUpdate;

    void OnCreate() override;

    const ::TeamData* TeamData() const { return teamData; }
    // Alive and not invincible.
    bool CanBeDamaged() const { return _currentHealth > 0.0f && !_invincible; }
    float StartingHealth() const { return startingHealth; }
    // Changes only the maximum (current health is not clamped), then OnHealthUpdate.
    void SetStartingHealth(float value);
    float CurrentHealth() const { return _currentHealth; }
    // Clamped into [0, maximum], then OnHealthUpdate.
    void SetCurrentHealth(float value);
    // Current over maximum; 0 for a maximum of 0.
    float NormalizedHealth() const;

    // Maximum := newHealth, current := max(newHealth, 0), then OnHealthUpdate.
    void SetStartHealth(float newHealth);

    // The one damage entry. Refused (nothing at all happens) unless forced, or from another team
    // onto a living target that is not invincible.
    void DoDamage(float hitAmount, const DamageType* damageType, const ::TeamData* fromTeam,
                  const DamageElement* damageElement, engine::Vector3 impactPoint = {},
                  bool forced = false);
    // No team, invincibility or alive test: a dead damageable heals back without a notice.
    void DoHeal(float healAmount);
    // Health to 0 and the death notice with the own team, every call.
    void ForceKill();
    void SetInvincible(bool invincible, float duration, float invincibilityScaleMultiplier);

protected:
    // After the gate: the elemental multiplier, the health change and the notices.
    virtual void DealDamage(float hitAmount, const DamageType* damageType,
                            const ::TeamData* fromTeam, const DamageElement* damageElement,
                            engine::Vector3 impactPoint);

    // True for a finite value; otherwise logs a warning naming what was refused.
    bool IsFiniteOrWarn(float value, const char* what) const;

private:
    void EndStarMode();

    float _currentHealth = 0.0f;
    bool _invincible = false;
    engine::Vector3 _startScale = engine::Vector3::one();
    engine::Ref<EffectsFx> _effectsFx;
};
