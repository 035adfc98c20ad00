#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

class AllItemsListView;
class BagItemsManager;
class ItemCardActiveSelection;
class ItemDatabase;
class SlotsManager;

namespace engine {
class SignalBus;
}

// Deck editing over a collection grid: takes the deck toggle of every card of each build and
// redraws them all whenever the deck or the slot count changes.
class AllItemsSelection : public engine::Component {
public:
    // Editor-set.
    ItemDatabase* itemDatabase = nullptr;
    engine::Ref<AllItemsListView> allItemsListView;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;

    const std::vector<engine::Ref<ItemCardActiveSelection>>& Selections() const {
        return _itemCardActiveSelections;
    }

    void OnAllItemsInit();
    void RefreshItems();
    void FireRefresh();

private:
    int MaxSlots() const;

    engine::SignalBus* _signalBus = nullptr;
    engine::Ref<BagItemsManager> _bagItemsManager;
    engine::Ref<SlotsManager> _slotsManager;
    std::vector<engine::Ref<ItemCardActiveSelection>> _itemCardActiveSelections;
    // The toggles' refresh events, replaced at each build and ended with the overlay.
    engine::ScopedConnections _toggleSubscriptions;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
