/*
 * Shows one normalised health value on two fill images. UpdateHealth sets the immediate one at
 * once and hands the trailed one to a routine, which waits and then tweens it to the same value.
 * Each call stops the routine of the call before, so a burst of hits ends in one trailing move to
 * the latest value.
 */
#include "battle/views/HealthBarTrailingImage.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Image.hpp"

void HealthBarTrailingImage::UpdateHealth(float normalizedHealth) {
    // NaN is tested first because std::clamp would hand it back unchanged: every comparison with
    // NaN is false.
    const float value =
        std::isnan(normalizedHealth) ? 0.0f : std::clamp(normalizedHealth, 0.0f, 1.0f);
    if (engine::Image* immediate = fillImmediate.Get()) immediate->SetFillAmount(value);
    // Stops the pending wait only. A tween already under way goes on toward its older value until
    // the new wait ends.
    engine::StopRoutine(_trailingRoutine);
    if (enabledInHierarchy()) {
        _trailingRoutine = engine::StartRoutine(*this, DelayedTrailingFill(value));
    } else if (engine::Image* trailed = fillTrailed.Get()) {
        // A hidden bar runs no routines: the trailed fill shows the value when it appears.
        engine::Tween::KillOn(trailed);
        trailed->SetFillAmount(value);
    }
}

engine::Routine HealthBarTrailingImage::DelayedTrailingFill(float targetFill) {
    co_await engine::WaitForSeconds(trailingDelay);
    // Fetched after the wait, as the image may have gone in the meantime.
    engine::Image* trailed = fillTrailed.Get();
    if (!trailed) co_return;
    engine::Tween::KillOn(trailed);
    engine::Tween::To<float>([trailed] { return trailed->fillAmount; },
                             [trailed](float fill) { trailed->SetFillAmount(fill); }, targetFill,
                             trailingDuration)
        .SetEase(engine::Ease::OutQuad)
        .SetTarget(trailed)
        .SetOwner(*trailed);
}

void HealthBarTrailingImage::TestDamage() {
    currentHealth = std::clamp(currentHealth - engine::Random::Range(0.1f, 0.15f), 0.0f, 1.0f);
    UpdateHealth(currentHealth);
}
