/*
 * Heals a base in one go or through a tween that gives a fixed share at each update.
 */
#include "combat/HealOverTime.hpp"

#include "combat/PlayerHealth.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Tween.hpp"

float HealOverTime(PlayerHealth& base, float amount, float duration) {
    // The negated test also sends a NaN duration here, away from the division.
    if (!(duration > 0.0f)) {
        if (base.CurrentNormalizedHealth() < 1.0f) base.DoHeal(amount);
        return amount;
    }
    // 30 over 3 seconds at a 0.02 second frame gives 0.2.
    const float perFrame = amount / duration * engine::Time::deltaTime();
    engine::Ref<PlayerHealth> target(base);
    engine::Tween::Value(0.0f, 1.0f, duration, [target, perFrame](float) {
        PlayerHealth* health = target.Get();
        if (health && health->CurrentNormalizedHealth() < 1.0f) health->DoHeal(perFrame);
    }).SetOwner(base);
    return perFrame;
}
