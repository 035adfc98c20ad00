#pragma once

#include "engine/math/Vector2.hpp"
#include "engine/routine/Routine.hpp"
#include "tutorial/FtueStep.hpp"

namespace engine {
class Transform;
}
class FocusedMaskView;

// Highlights one of the buttons a screen builds under `buttonsParent`, a few frames after the
// step starts so that they exist; a click on the highlighted copy completes the step.
class FtueStepFocusedDynamicButton : public FtueStep {
public:
    engine::Ref<engine::Transform> buttonsParent;
    int indexOfButton = 0;
    engine::Vector2 handDirection;

    void Inject(engine::Resolver& resolver) override;
    void StartStep() override;

private:
    engine::Routine Highlight();

    FocusedMaskView* _focusedView = nullptr;
};
