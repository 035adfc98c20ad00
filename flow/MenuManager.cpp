/*
 * Loads the game at scene start when the loader reports progression 1; any other value, or no
 * loader, leaves the menu showing.
 */
#include "flow/MenuManager.hpp"

#include "framework/scenes/GameLoader.hpp"

void MenuManager::Inject(engine::Resolver& resolver) {
    _gameLoader = resolver.Resolve<GameLoader>();
}

void MenuManager::OnStart() {
    engine::Component::OnStart();
    GameLoader* loader = _gameLoader.Get();
    if (loader && loader->CurrentProgression() == 1) loader->LoadGame();
}
