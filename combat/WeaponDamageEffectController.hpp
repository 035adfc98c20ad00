#pragma once

#include <vector>

#include "combat/DamageEffectMultiplier.hpp"
#include "engine/core/Component.hpp"

class DamageEffectController;
class DamageEffectType;

// A weapon's bonus against targets under status effects; the weapons multiply their hits by it.
class WeaponDamageEffectController : public engine::Component {
public:
    std::vector<DamageEffectMultiplier> DamageEffectStat;

    // Over the distinct types applied to the target: their product with multiplyAllEffects,
    // else the largest; 1 without a target controller or without effects.
    float GetEffectMultiplier(const DamageEffectController* target, bool multiplyAllEffects) const;
    float GetEffectMultiplier(const DamageEffectType* effect) const;
};
