/*
 * Shows the step's text through the shared mask view and completes when that view calls back.
 */
#include "tutorial/FtueStepDialogue.hpp"

#include "engine/core/Log.hpp"
#include "engine/di/Resolver.hpp"
#include "tutorial/FocusedMaskView.hpp"

void FtueStepDialogue::Inject(engine::Resolver& resolver) {
    FtueStep::Inject(resolver);
    _focusedMaskView = resolver.TryResolve<FocusedMaskView>();
}

void FtueStepDialogue::StartStep() {
    FtueStep::StartStep();
    if (!_focusedMaskView) {
        engine::Log::Error(Describe("FtueStepDialogue") + " has no FocusedMaskView.");
        return;
    }
    // The callback tests this reference first, so it does nothing once the step is gone.
    engine::Ref<FtueStepDialogue> self(this);
    _focusedMaskView->ShowDialogue(instructions, 0.5f, true, [self] {
        if (self) self->CompleteStep();
    });
}
