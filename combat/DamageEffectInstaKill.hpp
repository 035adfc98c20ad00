#pragma once

#include "combat/DamageEffectBase.hpp"
#include "engine/core/Ref.hpp"

class Damageable;
class TeamData;

// Kills at once: a hit of the target's health + 1 in the player's name, through the usual gate.
class DamageEffectInstaKill : public DamageEffectBase {
public:
    const TeamData* playerTeamData = nullptr;

    void Inject(engine::Resolver& resolver) override;

    void OnEffectApplied(engine::Vector3 from, float effectValue, float effectDuration,
                         const engine::ObjectTemplate* effectVFX,
                         const DamageEffectType* damageEffectType, Callback onEffectApplied,
                         Callback onEffectEnd) override;

private:
    engine::Ref<Damageable> _damageable;
};
