#include "tutorial/FtueStepHandLessons.hpp"

#include "engine/core/Log.hpp"
#include "tutorial/FTUEControllerMenu.hpp"

void FtueStepHandLessons::StartStep() {
    FtueStep::StartStep();
    if (!controller) {
        engine::Log::Error(Describe("FtueStepHandLessons") + " has no hand lessons.");
        CompleteStep();
        return;
    }
    controller->ShowHandForWeaponMenu();
    // Checked from the next frame on: with nothing left to teach it completes then.
    _waiting = true;
}

void FtueStepHandLessons::OnUpdate() {
    if (!_waiting) return;
    FTUEControllerMenu* lessons = controller.Get();
    if (lessons && lessons->IsShowingLesson()) return;
    _waiting = false;
    CompleteStep();
}
