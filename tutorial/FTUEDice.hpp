#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

namespace engine {
class Button;
class SignalBus;
}  // namespace engine
class FtueSequence;
class FtueStep;
class GameLoader;

// The dice tutorial: started in the first level, with the roll button switched off while the
// roll instruction runs.
class FTUEDice : public engine::Component {
public:
    engine::Ref<FtueSequence> ftueSequence;
    engine::Ref<FtueStep> rollInstructionStep;
    engine::Ref<engine::Button> rollButton;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnStart() override;

    void OnRollInstructionStart(FtueStep* step);
    void OnRollInstructionComplete(FtueStep* step);

private:
    GameLoader* _gameLoader = nullptr;
    engine::SignalBus* _signalBus = nullptr;
    // Made at the first enable and kept for the component's life.
    engine::ScopedConnections _subscriptions;
    bool _subscribed = false;
};
