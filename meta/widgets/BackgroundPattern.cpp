/*
 * Runs one endless routine that adds frame time multiplied by a fixed rate to the rectangle's
 * width, so the speed does not depend on the frame rate.
 */
#include "meta/widgets/BackgroundPattern.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

void BackgroundPattern::OnStart() {
    Component::OnStart();
    if (!backgroundPattern) {
        engine::Log::Error("BackgroundPattern on '" + name() + "' has no pattern rectangle.");
        return;
    }
    engine::StartRoutine(*this, Widen());
}

engine::Routine BackgroundPattern::Widen() {
    for (;;) {
        // A missing rectangle skips the frame; a 0.02 s frame adds 30 x 0.02 = 0.6.
        if (engine::RectTransform* rect = backgroundPattern.Get())
            rect->SetSizeDelta(rect->sizeDelta() +
                               engine::Vector2{kWidthPerSecond * engine::Time::deltaTime(), 0.0f});
        co_await engine::NextFrame();
    }
}
