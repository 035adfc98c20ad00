#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/ui/Button.hpp"

class BagItemCardView;
class BagItemData;
class BagItemsManager;
class ItemDatabase;
class PlayerResource;
class SlotsManager;

namespace engine {
class SignalBus;
}

// The deck strip: nine slot cards, each showing its deck position's item, an empty slot, or the
// progression at which the slot unlocks. Its edit button opens deck editing.
class ActiveItemsListView : public engine::Component {
public:
    static constexpr int kCardCount = 9;

    // Editor-set: a card with an ItemCardSlot beside it; copies go under its parent.
    engine::Ref<BagItemCardView> activeItemCardTemplate;
    ItemDatabase* itemDatabase = nullptr;
    // May be empty.
    engine::Ref<engine::Button> editButton;

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    const std::vector<engine::Ref<BagItemCardView>>& AllItemCards() const { return _allItemCards; }

    void UpdateView();
    // A card past the slot count reads the progression its slot unlocks at; a card for a slot
    // that no entry unlocks is hidden.
    void UpdateItemCardSlotStates();
    void OnRefreshed() { UpdateItemCardSlotStates(); }
    void OnEditActiveItems();
    void OnSelectItemCard(const BagItemData* itemData, bool openDetails);

private:
    engine::SignalBus* _signalBus = nullptr;
    engine::Ref<BagItemsManager> _bagItemsManager;
    engine::Ref<PlayerResource> _playerResource;
    engine::Ref<SlotsManager> _slotsManager;
    std::vector<engine::Ref<BagItemCardView>> _allItemCards;
    engine::ScopedConnections _cardSubscriptions;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
