#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/di/Resolver.hpp"

class GameLoader;

// The menu scene's starter: a player who has not completed a level yet goes straight into the
// first battle without seeing the menu.
class MenuManager : public engine::Component {
public:
    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;

private:
    engine::Ref<GameLoader> _gameLoader;
};
