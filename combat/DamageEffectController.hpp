#pragma once

#include <vector>

#include "combat/DamageEffectMultiplier.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"

class Damageable;
class DamageEffectBase;
class DamageEffectType;
class DamageElement;
class TeamData;

// The status-effect hub beside a Damageable: routes an effect to the component of its kind,
// keeps the stack of effect types applied through it, raises the overlay-tint notices, and holds
// the target's resistances by element and by kind of effect.
class DamageEffectController : public engine::Component {
public:
    // Editor-set: damage multipliers by element.
    std::vector<ElementalDamageMultiplier> ElementalDamageStat;
    // Editor-set: effect multipliers by kind.
    std::vector<DamageEffectMultiplier> DamageEffectStat;

    // The first tinted effect began: its tint and texture weight.
    engine::Event<engine::Color, float> OnDamageEffectStart;
    // No tinted effect is left.
    engine::Event<> OnDamageEffectEnd;

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    // The item weapons' entry: refused for the target's own team and for a dead target.
    void DoDamageEffect(engine::Vector3 from, const DamageEffectType* effect, float effectValue,
                        float effectDuration, int maxStack, const TeamData* fromTeam);
    // The first entry of the element decides; 1 without one.
    float GetElementalMultiplier(const DamageElement* elementType) const;
    float GetEffectMultiplier(const DamageEffectType* effect) const;
    bool HasImmunityStats() const;
    bool HasAppliedOverlayTint() const;
    // One entry per running application made through DoDamageEffect.
    const std::vector<const DamageEffectType*>& AppliedEffectStack() const {
        return _appliedEffectStack;
    }

    // Trail effects were never finished: these look the kind up and do nothing with it.
    void DoTrailDamageEffect(const DamageEffectType* effect, float effectValue,
                             const TeamData* fromTeam);
    void UndoTrailDamageEffect(const DamageEffectType* effect);

    // On the target's death: every effect component ends its visuals and is disabled; pending
    // completions still run.
    void OnDeath(Damageable* damageable, const TeamData* fromTeam, float hitAmount);

private:
    void EffectApplied(const DamageEffectType* effect);
    void EffectEnded(const DamageEffectType* effect);

    engine::Ref<Damageable> _damageable;
    std::vector<engine::Ref<DamageEffectBase>> _damageEffects;
    std::vector<const DamageEffectType*> _appliedEffectStack;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
