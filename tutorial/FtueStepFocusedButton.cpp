/*
 * Runs a tutorial step around one fixed button. Starting the step activates the button and
 * launches a coroutine, which a few frames later hands the button's rect to the mask view with a
 * callback; that callback ends the step. The view may be missing, so it is tested where it is used
 * and not at injection.
 */
#include "tutorial/FtueStepFocusedButton.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "tutorial/FocusedMaskView.hpp"

void FtueStepFocusedButton::Inject(engine::Resolver& resolver) {
    FtueStep::Inject(resolver);
    _focusedView = resolver.TryResolve<FocusedMaskView>();
}

void FtueStepFocusedButton::StartStep() {
    FtueStep::StartStep();
    if (!button) {
        engine::Log::Error(Describe("FtueStepFocusedButton") + " has no button.");
        return;
    }
    button->sceneObject().SetActive(true);
    engine::StartRoutine(*this, Highlight());
}

engine::Routine FtueStepFocusedButton::Highlight() {
    for (int i = 0; i < 3; ++i) co_await engine::NextFrame();
    // Checked again because the button can be destroyed during the three frames of waiting.
    if (!button) co_return;
    if (!_focusedView) {
        engine::Log::Error(Describe("FtueStepFocusedButton") + " has no FocusedMaskView.");
        co_return;
    }
    // The callback can outlive the step, so it holds a Ref and tests it instead of capturing this.
    engine::Ref<FtueStepFocusedButton> self(this);
    _focusedView->HighlightButton(button->GetComponent<engine::RectTransform>(), handDirection,
                                  [self] {
                                      if (self) self->UpdateStepStatus();
                                  });
    // Comes after the highlight call so that the view receives a button that is still active;
    // UpdateStepStatus switches it back on.
    if (deactivateOriginalButton) button->sceneObject().SetActive(false);
}

void FtueStepFocusedButton::UpdateStepStatus() {
    // Further clicks stop here, as nothing resets the flag.
    if (_stepComplete) return;
    _stepComplete = true;
    CompleteStep();
    if (deactivateOriginalButton && button) button->sceneObject().SetActive(true);
}
