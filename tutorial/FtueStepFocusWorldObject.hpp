#pragma once

#include <string>
#include <vector>

#include "engine/core/ScopedConnection.hpp"
#include "tutorial/FtueStep.hpp"

namespace engine {
class Button;
class RectTransform;
class Transform;
}  // namespace engine
class FocusedMaskView;

// Focuses a spot of the screen over something in the world and types an instruction there. The
// hole goes to `rectToUse` once `targetObject` is known; the acknowledgement, or the complete
// button when there is one, completes the step.
class FtueStepFocusWorldObject : public FtueStep {
public:
    engine::Ref<engine::Button> completeButton;
    std::string instructions;
    engine::Ref<engine::Transform> targetObject;
    engine::Ref<engine::RectTransform> rectToUse;

    void Inject(engine::Resolver& resolver) override;
    void StartStep() override;
    void Execute();
    void Complete();

private:
    FocusedMaskView* _focusedMaskView = nullptr;
    std::vector<engine::ScopedConnection> _completeClicks;
};
