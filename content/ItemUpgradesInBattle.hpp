#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

class BagItemsManager;
class GameContent;

// In battle, at start and each time the collection sets its types' stats to their bought
// levels, the merge levels' copies that the board units play with are set from them.
class ItemUpgradesInBattle : public engine::Component {
public:
    const GameContent* content = nullptr;
    engine::Ref<BagItemsManager> bagItemsManager;

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
