#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

namespace engine {
class Button;
}  // namespace engine
class GameLoader;

// The menu's play button: a tap opens the current level's battle through the game loader.
class UiPlayButton : public engine::Component {
public:
    engine::Ref<engine::Button> button;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClicked();

    GameLoader* _gameLoader = nullptr;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
