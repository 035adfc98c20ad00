/*
 * Places the indicator at the target and shows it on presentation, then hides it on completion.
 */
#include "tutorial/CheckpointPresenterIndicator.hpp"

#include "engine/core/SceneObject.hpp"
#include "tutorial/Indicator.hpp"

void CheckpointPresenterIndicator::Present() {
    // The position is read once per presentation; without a target the indicator keeps its last
    // place.
    if (engine::SceneObject* place = target.Get()) SetTarget(place->transform().position());
    if (Indicator* shown = indicator.Get()) shown->Show();
}

void CheckpointPresenterIndicator::StopPresenting(Checkpoint*) {
    if (Indicator* shown = indicator.Get()) shown->Hide();
}

void CheckpointPresenterIndicator::SetTarget(engine::Vector3 position) {
    if (Indicator* shown = indicator.Get()) shown->SetTarget(position + indicatorOffset);
}
