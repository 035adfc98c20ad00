#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"

namespace engine {
class SignalBus;
}

class UIView;

// The boss banner: shown when a boss is on its way, hidden again a moment later, also while the
// game is paused.
class BossView : public engine::Component {
public:
    // Seconds of unscaled time the banner stays.
    static constexpr float kShowDuration = 2.0f;

    engine::Ref<UIView> view;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;

    void OnBossComing();

private:
    engine::SignalBus* _signalBus = nullptr;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
