#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/ui/TextLabel.hpp"

class CpCalculator;

namespace engine {
class SignalBus;
}

// The collection screen's combat power, rounded up and shortened ("1.2K"), at start and on
// every upgrade or deck change.
class ItemsCollectionView : public engine::Component {
public:
    // Editor-set.
    engine::Ref<engine::TextLabel> playerCpText;

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateCp();

private:
    const CpCalculator* _cpCalculator = nullptr;
    engine::SignalBus* _signal = nullptr;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
