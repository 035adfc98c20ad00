#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "framework/views/RvButton.hpp"

class GameLoader;

// The ad blocker over a grid-cell item: the panel covers the item until a rewarded video pays,
// except for players who have not passed `rvAfterLevel` yet.
class GridRVHolder : public engine::Component {
public:
    engine::Ref<RvButton> rvButton;
    // Highest progression at which the blocker is not used.
    int rvAfterLevel = 1;
    engine::Ref<engine::SceneObject> blockerPanel;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    void OnRewarded(const std::string& placementId);

private:
    engine::Ref<GameLoader> _gameLoader;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
