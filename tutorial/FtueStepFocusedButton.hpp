#pragma once

#include "engine/math/Vector2.hpp"
#include "engine/routine/Routine.hpp"
#include "tutorial/FtueStep.hpp"

namespace engine {
class Button;
}
class FocusedMaskView;

// Shows and highlights a fixed button; its click on the highlighted copy completes the step, once
// per scene.
class FtueStepFocusedButton : public FtueStep {
public:
    bool deactivateOriginalButton = false;
    engine::Ref<engine::Button> button;
    engine::Vector2 handDirection;

    void Inject(engine::Resolver& resolver) override;
    void StartStep() override;
    void UpdateStepStatus();

private:
    engine::Routine Highlight();

    FocusedMaskView* _focusedView = nullptr;
    bool _stepComplete = false;
};
