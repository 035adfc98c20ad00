/*
 * Drives a two-part health bar: the immediate slider jumps to the new value, and the trailed one
 * waits for trailingDelay and then eases after it. UpdateHealth is the entry point and keeps at
 * most one wait running.
 */
#include "battle/views/HealthBarTrailing.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Slider.hpp"

void HealthBarTrailing::UpdateHealth(float normalizedHealth) {
    // NaN is caught first because std::clamp would return it unchanged.
    const float value =
        std::isnan(normalizedHealth) ? 0.0f : std::clamp(normalizedHealth, 0.0f, 1.0f);
    if (engine::Slider* immediate = sliderImmediate.Get()) immediate->SetValue(value);
    // A new value restarts the wait, so after several quick hits the trailed bar moves once, to
    // the last value.
    engine::StopRoutine(_trailingRoutine);
    if (enabledInHierarchy()) {
        _trailingRoutine = engine::StartRoutine(*this, DelayedYellowUpdate(value));
    } else if (engine::Slider* trailed = sliderTrailed.Get()) {
        // A hidden bar runs no routines: the trailed bar shows the value when it appears.
        engine::Tween::KillOn(trailed);
        trailed->SetValue(value);
    }
}

engine::Routine HealthBarTrailing::DelayedYellowUpdate(float targetValue) {
    co_await engine::WaitForSeconds(trailingDelay);
    engine::Slider* trailed = sliderTrailed.Get();
    if (!trailed) co_return;
    // An earlier slide may still be running; two tweens would both write this slider.
    engine::Tween::KillOn(trailed);
    engine::Tween::To<float>([trailed] { return trailed->value(); },
                             [trailed](float value) { trailed->SetValue(value); }, targetValue,
                             trailingDuration)
        .SetEase(engine::Ease::OutQuad)
        .SetTarget(trailed)
        .SetOwner(*trailed);
}

void HealthBarTrailing::TestDamage() {
    health = std::clamp(health - engine::Random::Range(0.1f, 0.15f), 0.0f, 1.0f);
    UpdateHealth(health);
}
