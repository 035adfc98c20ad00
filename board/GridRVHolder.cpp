#include "board/GridRVHolder.hpp"

#include "engine/di/Resolver.hpp"
#include "framework/GameLoader.hpp"

void GridRVHolder::Inject(engine::Resolver& resolver) {
    _gameLoader = resolver.Resolve<GameLoader>();
}

void GridRVHolder::OnEnable() {
    if (!rvButton) return;
    _listenedButton = rvButton;
    rvButton->OnRewarded.Add(this, &GridRVHolder::OnRewarded);
}

void GridRVHolder::OnStart() {
    if (_gameLoader && rvAfterLevel >= _gameLoader->CurrentProgression() && blockerPanel)
        blockerPanel->SetActive(false);
}

void GridRVHolder::OnDisable() {
    if (_listenedButton) _listenedButton->OnRewarded.Remove(this, &GridRVHolder::OnRewarded);
    _listenedButton.Reset();
}

void GridRVHolder::OnRewarded(const std::string& placementId) {
    (void)placementId;
    if (blockerPanel) blockerPanel->SetActive(false);
}
