#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "framework/composition/MainMenuInstaller.hpp"

class ElementData;
class FeatureUnlockedView;
class GameLoader;

namespace engine {
class SignalBus;
}

// Announces each newly unlocked item through the feature-unlocked animation, unless it carries
// one of the elements it is told to pass over.
class FeatureUnlockItem : public engine::Component {
public:
    // Editor-set.
    std::vector<const ElementData*> avoidShowingElements;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;

    void OnItemUnlocked(const MainMenuInstaller::ItemUnlocked& signal);

private:
    engine::SignalBus* _signal = nullptr;
    engine::Ref<FeatureUnlockedView> _featureUnlockedView;
    engine::Ref<GameLoader> _gameLoader;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
