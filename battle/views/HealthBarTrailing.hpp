#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/routine/Routine.hpp"

namespace engine {
class Slider;
}

// A health bar on two sliders: the immediate one shows a value at once, the trailed one follows
// it after a short wait, so that a loss stays visible for a moment.
class HealthBarTrailing : public engine::Component {
public:
    engine::Ref<engine::Slider> sliderImmediate;
    engine::Ref<engine::Slider> sliderTrailed;
    float trailingDelay = 0.2f;
    float trailingDuration = 0.5f;
    // The value the test hook lowers.
    float health = 1.0f;

    // Clamped to [0, 1]; each new value restarts the trailing wait.
    void UpdateHealth(float normalizedHealth);
    engine::Routine DelayedYellowUpdate(float targetValue);
    // Lowers `health` by a random 0.1 to 0.15 and shows it (an editor hook).
    void TestDamage();

private:
    engine::RoutineHandle _trailingRoutine;
};
