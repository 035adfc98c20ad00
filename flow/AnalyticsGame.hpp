#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"

namespace engine {
class SignalBus;
}

class GameLoader;

// The battle scene's hook for the publisher's analytics. The level events reach the analytics
// through AnalyticsManager; these handlers are where battle-only events would go.
class AnalyticsGame : public engine::Component {
public:
    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;

    // The publisher SDK's start-up hook.
    void InitializeSdk() {}

private:
    void OnLevelStarted() {}
    void OnLevelCompleted() {}
    void OnLevelFailed() {}

    engine::SignalBus* _signalBus = nullptr;
    engine::Ref<GameLoader> _gameLoader;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
