/*
 * Fades a panel between alpha 0 and 1 as its goal is presented and completed, starting hidden.
 */
#include "tutorial/CheckpointPresenterView.hpp"

#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"

void CheckpointPresenterView::OnStart() {
    if (engine::CanvasGroup* group = view.Get()) group->alpha = 0.0f;
}

void CheckpointPresenterView::Present() {
    FadeTo(1.0f);
}

void CheckpointPresenterView::StopPresenting(Checkpoint*) {
    FadeTo(0.0f);
}

void CheckpointPresenterView::FadeTo(float alpha) {
    engine::CanvasGroup* group = view.Get();
    if (!group) return;
    // Ends the fade in progress, so two never write the same alpha. The new one starts from the
    // current value: a hide at 0.4 runs from 0.4 to 0.
    engine::Tween::KillOn(group);
    engine::Tween::To<float>([group] { return group->alpha; },
                             [group](float a) { group->alpha = a; }, alpha, kFadeSeconds)
        .SetTarget(group)
        .SetOwner(*group);
}
