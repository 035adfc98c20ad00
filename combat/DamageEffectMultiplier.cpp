/*
 * Reduces a list of configured multipliers to one factor for a status effect, matching the
 * effect's kind first and then its element, with each stat passed through a finite-number check
 * before it is multiplied in.
 */
#include "combat/DamageEffectMultiplier.hpp"

#include <cmath>
#include <string>

#include "combat/DamageEffectType.hpp"
#include "engine/core/Log.hpp"
#include "framework/stats/Stat.hpp"

float MultiplierOf(const Stat* stat) {
    if (!stat) return 1.0f;
    if (!std::isfinite(stat->currentValue)) {
        engine::Log::Warning("Multiplier stat '" + stat->name +
                             "' is not a finite number; it counts as 1.");
        return 1.0f;
    }
    return stat->currentValue;
}

float GetEffectMultiplier(const std::vector<DamageEffectMultiplier>& entries,
                          const DamageEffectType* effect) {
    if (!effect) return 1.0f;
    float result = 1.0f;
    for (const DamageEffectMultiplier& entry : entries) {
        if (entry.damageEffect != effect->effect) continue;
        result *= MultiplierOf(entry.effectMultiplierStat);
        for (const ElementalDamageMultiplier& refinement : entry.damageElements) {
            if (refinement.damageElement != effect->element) continue;
            result *= MultiplierOf(refinement.damageMultiplierStat);
            break;
        }
        // Later entries of the same kind are not looked at, even if this one has no refinement for
        // the element. A kind stat of 1.5 with an element stat of 2 gives 3; without that
        // refinement it gives 1.5.
        return result;
    }
    return result;
}
