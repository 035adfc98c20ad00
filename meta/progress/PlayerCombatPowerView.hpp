#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/ui/TextLabel.hpp"

class CpCalculator;

namespace engine {
class SignalBus;
}

// The deck's combat power, whole ("F0"), on the play page: at start and half a second after
// each deck edit, once the deck has settled.
class PlayerCombatPowerView : public engine::Component {
public:
    static constexpr float kRefreshDelay = 0.5f;

    // Editor-set.
    engine::Ref<engine::TextLabel> cpText;

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateText();

private:
    void OnActiveItemsUpdated();

    const CpCalculator* _calculator = nullptr;
    engine::SignalBus* _signal = nullptr;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
