#pragma once

#include <vector>

class DamageEffect;
class DamageEffectType;
class DamageElement;
class Stat;

// A damage multiplier for one element; without a stat it is 1.
struct ElementalDamageMultiplier {
    const DamageElement* damageElement = nullptr;
    Stat* damageMultiplierStat = nullptr;
};

// A multiplier for one kind of effect, refined by the effect's element; without a stat it is 1.
struct DamageEffectMultiplier {
    const DamageEffect* damageEffect = nullptr;
    std::vector<ElementalDamageMultiplier> damageElements;
    Stat* effectMultiplierStat = nullptr;
};

// The multiplier a list gives an effect type: the first entry of the type's kind, times the
// first refinement of the type's element in it; 1 without an entry.
float GetEffectMultiplier(const std::vector<DamageEffectMultiplier>& entries,
                          const DamageEffectType* effect);

// A stat's current value as a multiplier: 1 without a stat, and 1 (with a warning) for a value
// that is not a finite number, so no multiplier ever spreads NaN or infinity.
float MultiplierOf(const Stat* stat);
