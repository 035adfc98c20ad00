#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/routine/Routine.hpp"

namespace engine {
class Image;
}

// A health bar on two fill images: the immediate fill shows a value at once, the trailed fill
// follows it after a short wait, so that a loss stays visible for a moment.
class HealthBarTrailingImage : public engine::Component {
public:
    engine::Ref<engine::Image> fillImmediate;
    engine::Ref<engine::Image> fillTrailed;
    float trailingDelay = 0.2f;
    float trailingDuration = 0.5f;
    // The value the test hook lowers.
    float currentHealth = 1.0f;

    // Clamped to [0, 1]; each new value restarts the trailing wait.
    void UpdateHealth(float normalizedHealth);
    engine::Routine DelayedTrailingFill(float targetFill);
    // Lowers `currentHealth` by a random 0.1 to 0.15 and shows it (an editor hook).
    void TestDamage();

private:
    engine::RoutineHandle _trailingRoutine;
};
