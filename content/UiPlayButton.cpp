/*
 * Loads the game when the button is clicked while this component is enabled; Inject supplies the
 * loader, and without one a click does nothing.
 */
#include "content/UiPlayButton.hpp"

#include "engine/core/Log.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/ui/Button.hpp"
#include "framework/scenes/GameLoader.hpp"

void UiPlayButton::Inject(engine::Resolver& resolver) {
    _gameLoader = resolver.Resolve<GameLoader>();
}

void UiPlayButton::OnEnable() {
    if (!button) {
        engine::Log::Error("UiPlayButton on '" + name() + "' has no button.");
        return;
    }
    _subscriptions += button->OnClick.Connect(this, &UiPlayButton::OnClicked);
}

void UiPlayButton::OnDisable() {
    // Without this, enabling the component again would add a second connection and one tap would
    // load twice.
    _subscriptions.Clear();
}

void UiPlayButton::OnClicked() {
    if (_gameLoader) _gameLoader->LoadGame();
}
