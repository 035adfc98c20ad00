/*
 * Hides the blocker panel either at start, for early progression, or when the button reports a
 * reward; nothing here shows it again.
 */
#include "board/GridRVHolder.hpp"

#include "engine/di/Resolver.hpp"
#include "framework/scenes/GameLoader.hpp"

void GridRVHolder::Inject(engine::Resolver& resolver) {
    _gameLoader = resolver.Resolve<GameLoader>();
}

void GridRVHolder::OnEnable() {
    if (!rvButton) return;
    _subscriptions += rvButton->OnRewarded.Connect(this, &GridRVHolder::OnRewarded);
}

void GridRVHolder::OnStart() {
    // With rvAfterLevel at 1, progression 1 hides the panel and 2 keeps it.
    if (_gameLoader && rvAfterLevel >= _gameLoader->CurrentProgression() && blockerPanel)
        blockerPanel->SetActive(false);
}

void GridRVHolder::OnDisable() {
    _subscriptions.Clear();
}

void GridRVHolder::OnRewarded(const std::string& placementId) {
    (void)placementId;
    if (blockerPanel) blockerPanel->SetActive(false);
}
