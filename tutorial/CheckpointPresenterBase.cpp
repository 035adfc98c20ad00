/*
 * Links a presenter to its goal's events while it is enabled: a presentation reaches the virtual
 * Present after the delay, a completion reaches StopPresenting at once.
 */
#include "tutorial/CheckpointPresenterBase.hpp"

#include "engine/tween/Tween.hpp"
#include "tutorial/Checkpoint.hpp"

void CheckpointPresenterBase::OnEnable() {
    // The goal is read here, so one assigned later is heard from the next enabling.
    if (!checkpoint) return;
    _subscriptions +=
        checkpoint->OnPresent.Connect(this, &CheckpointPresenterBase::PresentWithDelay);
    _subscriptions +=
        checkpoint->OnComplete.Connect(this, &CheckpointPresenterBase::StopPresenting);
}

void CheckpointPresenterBase::OnDisable() {
    _subscriptions.Clear();
}

void CheckpointPresenterBase::PresentWithDelay(Checkpoint*) {
    // Bound to this presenter: a delay still running when it goes touches nothing.
    engine::Tween::InvokeLater(*this, presentDelay,
                               [](CheckpointPresenterBase& presenter) { presenter.Present(); });
}
