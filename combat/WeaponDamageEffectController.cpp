/*
 * Combines a weapon's multipliers for the effects on a target, asking the single-effect overload
 * once for each distinct type.
 */
#include "combat/WeaponDamageEffectController.hpp"

#include <algorithm>

#include "combat/DamageEffectController.hpp"

float WeaponDamageEffectController::GetEffectMultiplier(const DamageEffectController* target,
                                                        bool multiplyAllEffects) const {
    if (!target) return 1.0f;
    const std::vector<const DamageEffectType*>& stack = target->AppliedEffectStack();
    float product = 1.0f;
    float largest = 1.0f;
    bool any = false;
    for (auto it = stack.begin(); it != stack.end(); ++it) {
        // A type applied several times counts once.
        if (std::find(stack.begin(), it, *it) != it) continue;
        const float multiplier = GetEffectMultiplier(*it);
        product *= multiplier;
        // The first multiplier replaces the initial 1, so a lone 0.5 gives 0.5. For 1.5 and 2 the
        // largest is 2 and the product 3.
        largest = any ? std::max(largest, multiplier) : multiplier;
        any = true;
    }
    return multiplyAllEffects ? product : largest;
}

float WeaponDamageEffectController::GetEffectMultiplier(const DamageEffectType* effect) const {
    return ::GetEffectMultiplier(DamageEffectStat, effect);
}
