/*
 * Shows a focus and a dialogue, then clears both before completing the step. Execute can run again
 * while the step is active, for a target that was found late.
 */
#include "tutorial/FtueStepFocusWorldObject.hpp"

#include "engine/core/Log.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/ui/Button.hpp"
#include "tutorial/FocusedMaskView.hpp"

void FtueStepFocusWorldObject::Inject(engine::Resolver& resolver) {
    FtueStep::Inject(resolver);
    _focusedMaskView = resolver.TryResolve<FocusedMaskView>();
}

void FtueStepFocusWorldObject::StartStep() {
    // Raises OnStarted first, so a listener can still set targetObject before Execute reads it.
    FtueStep::StartStep();
    Execute();
}

void FtueStepFocusWorldObject::Execute() {
    if (completeButton)
        _completeClicks.push_back(
            completeButton->OnClick.Connect(this, &FtueStepFocusWorldObject::Complete));
    if (!_focusedMaskView) {
        engine::Log::Error(Describe("FtueStepFocusWorldObject") + " has no FocusedMaskView.");
        return;
    }
    // A rectangle without a target gets no focus, just the dialogue.
    if (rectToUse && targetObject) _focusedMaskView->StartFocus(rectToUse.Get());
    const bool useFocus = !rectToUse;
    std::function<void()> onCompleted;
    // With a button, its click completes the step and the dialogue gets an empty callback.
    if (!completeButton) {
        engine::Ref<FtueStepFocusWorldObject> self(this);
        onCompleted = [self] {
            if (self) self->Complete();
        };
    }
    _focusedMaskView->ShowDialogue(instructions, 0.5f, useFocus, std::move(onCompleted));
}

void FtueStepFocusWorldObject::Complete() {
    // One listener goes, as one came with each Execute.
    if (!_completeClicks.empty()) {
        _completeClicks.back().Reset();
        _completeClicks.pop_back();
    }
    if (_focusedMaskView) {
        _focusedMaskView->StopFocus();
        _focusedMaskView->HideDialogue();
    }
    CompleteStep();
}
