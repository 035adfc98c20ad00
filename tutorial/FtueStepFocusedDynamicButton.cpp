/*
 * Highlights a button chosen by its index among those found under a parent at run time. Starting
 * the step only launches the coroutine; the search, the range check and the handover to the mask
 * view happen there, and the view's callback completes the step. A failed check logs an error and
 * leaves the step uncompleted.
 */
#include "tutorial/FtueStepFocusedDynamicButton.hpp"

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "tutorial/FocusedMaskView.hpp"

void FtueStepFocusedDynamicButton::Inject(engine::Resolver& resolver) {
    FtueStep::Inject(resolver);
    _focusedView = resolver.TryResolve<FocusedMaskView>();
}

void FtueStepFocusedDynamicButton::StartStep() {
    FtueStep::StartStep();
    engine::StartRoutine(*this, Highlight());
}

engine::Routine FtueStepFocusedDynamicButton::Highlight() {
    for (int i = 0; i < 3; ++i) co_await engine::NextFrame();
    // Collected after the wait, since buttons built during those frames would otherwise be missed.
    std::vector<engine::Button*> buttons;
    if (buttonsParent) buttonsParent->sceneObject().GetComponentsInChildren(buttons);
    // With three buttons found, indices 0 to 2 pass and 3 is refused. Without a parent the list
    // stays empty, so no index passes.
    if (indexOfButton < 0 || indexOfButton >= static_cast<int>(buttons.size())) {
        engine::Log::Error(Describe("FtueStepFocusedDynamicButton") + " has no button at index " +
                           std::to_string(indexOfButton) + ".");
        co_return;
    }
    if (!_focusedView) {
        engine::Log::Error(Describe("FtueStepFocusedDynamicButton") + " has no FocusedMaskView.");
        co_return;
    }
    engine::Button* button = buttons[static_cast<std::size_t>(indexOfButton)];
    engine::Ref<FtueStepFocusedDynamicButton> self(this);
    _focusedView->HighlightButton(button->GetComponent<engine::RectTransform>(), handDirection,
                                  [self] {
                                      if (self) self->CompleteStep();
                                  });
}
